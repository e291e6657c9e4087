#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kRowHeight = 52;
constexpr int kVisiblePresetRows = 5;

rt::List* list(const char* name, QWidget* parent) {
    auto* l = new rt::List(parent);
    l->setObjectName(name);
    l->setRowHeight(kRowHeight);
    return l;
}

rt::Slider* slider(const char* name, QWidget* parent) {
    auto* s = new rt::Slider(parent);
    s->setObjectName(name);
    s->setRange(-100, 100);
    s->setStepSize(1);
    s->setValue(0);
    s->setEnabled(false);
    return s;
}

} // namespace

void Lumivex::buildColorMatrixPanel() {
    QVBoxLayout* body = panelBody(PopColorMatrix_Scroller);
    QWidget* parent = PopColorMatrix_Scroller->content();

    ColorMatrix_ApplyList = list("ColorMatrix_ApplyList", parent);
    LayerArray.bind(ColorMatrix_ApplyList, [this](const QStringList& labels) {
        ColorMatrix_ApplyList->setItems(labels);
        ColorMatrix_ApplyList->setSelectedIndex(0);
        ColorMatrix_ApplyList->setFixedHeight(kRowHeight * std::max<int>(3, labels.size()) + 4);
    });
    List_EffectsColorMatrixFilter = list("List_EffectsColorMatrixFilter", parent);
    List_EffectsColorMatrixFilter->setItems({"None", "Gain and mix", "Gain and brightness", "Swap channels",
                                             "Saturation", "Grey mix", "Transparency", "Keep red",
                                             "Keep green", "Keep blue"});
    List_EffectsColorMatrixFilter->setSelectedIndex(0);
    List_EffectsColorMatrixFilter->setEnabled(false);
    List_EffectsColorMatrixFilter->setFixedHeight(kRowHeight * kVisiblePresetRows + 4);
    ColorMatrixFilter_value = slider("ColorMatrixFilter_value", parent);
    ColorMatrixFilter_contrast = slider("ColorMatrixFilter_contrast", parent);

    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(ColorMatrix_ApplyList);
    body->addWidget(new rt::Label(QStringLiteral("Adjustment"), parent));
    body->addWidget(List_EffectsColorMatrixFilter);
    body->addWidget(new rt::Label(QStringLiteral("Value"), parent));
    body->addWidget(ColorMatrixFilter_value);
    body->addWidget(new rt::Label(QStringLiteral("Contrast"), parent));
    body->addWidget(ColorMatrixFilter_contrast);
    body->addStretch(1);

    connect(ColorMatrix_ApplyList, &rt::List::changed, this,
            [this](int) { colorMatrixFilterApplyListChange(); });
    connect(List_EffectsColorMatrixFilter, &rt::List::changed, this,
            [this](int) { EffectsColorMatrixFilter(); });
    connect(ColorMatrixFilter_value, &rt::Slider::changeEnd, this,
            [this](double) { colorMatrixFilterFun(); });
    connect(ColorMatrixFilter_contrast, &rt::Slider::changeEnd, this,
            [this](double) { colorMatrixFilterFun(); });
    connect(PopColorMatrixFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(3); });
}
