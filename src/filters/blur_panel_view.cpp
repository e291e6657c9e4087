#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kTargetRowHeight = 52;
constexpr double kMaxBlur = 100;

rt::Slider* blurSlider(const char* name, QWidget* parent) {
    auto* slider = new rt::Slider(parent);
    slider->setObjectName(name);
    slider->setRange(0, kMaxBlur);
    slider->setStepSize(1);
    slider->setValue(0);
    slider->setEnabled(false);
    return slider;
}

} // namespace

void Lumivex::buildBlurPanel() {
    QVBoxLayout* body = panelBody(PopBlur_Scroller);
    QWidget* parent = PopBlur_Scroller->content();

    BlurFilter_ApplyList = new rt::List(parent);
    BlurFilter_ApplyList->setObjectName("BlurFilter_ApplyList");
    BlurFilter_ApplyList->setRowHeight(kTargetRowHeight);
    LayerArray.bind(BlurFilter_ApplyList, [this](const QStringList& labels) {
        BlurFilter_ApplyList->setItems(labels);
        BlurFilter_ApplyList->setSelectedIndex(0);
        BlurFilter_ApplyList->setFixedHeight(kTargetRowHeight * std::max<int>(3, labels.size()) + 4);
    });
    BlurXSlider = blurSlider("BlurXSlider", parent);
    BlurYSlider = blurSlider("BlurYSlider", parent);

    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(BlurFilter_ApplyList);
    body->addWidget(new rt::Label(QStringLiteral("Blur X"), parent));
    body->addWidget(BlurXSlider);
    body->addWidget(new rt::Label(QStringLiteral("Blur Y"), parent));
    body->addWidget(BlurYSlider);
    body->addStretch(1);

    connect(BlurFilter_ApplyList, &rt::List::changed, this, [this](int) { BulerFilterApplyListChange(); });
    connect(BlurXSlider, &rt::Slider::changeEnd, this, [this](double) { bulerFilterFun(); });
    connect(BlurYSlider, &rt::Slider::changeEnd, this, [this](double) { bulerFilterFun(); });
    connect(PopBlurFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(2); });
}
