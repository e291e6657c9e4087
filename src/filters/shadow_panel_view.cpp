#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kTargetRowHeight = 52;
constexpr unsigned kStartColour = 0x000000;

struct SliderRow {
    rt::Slider* Lumivex::*field;
    const char* name;
    const char* caption;
    double maximum;
    double step;
    double start;
};

// Blur keeps a tenth step although it is read whole, so a drag never snaps past a whole value.
const SliderRow kSliders[] = {
    {&Lumivex::PopDropShadowFilter_Distance, "PopDropShadowFilter_Distance", "Distance", 200, 1, 8},
    {&Lumivex::PopDropShadowFilter_blur, "PopDropShadowFilter_blur", "Blur", 100, 0.1, 10},
    {&Lumivex::PopDropShadowFilter_Angle, "PopDropShadowFilter_Angle", "Angle", 360, 1, 120},
    {&Lumivex::PopDropShadowFilter_Alpha, "PopDropShadowFilter_Alpha", "Alpha", 1, 0.01, 0.7},
};

} // namespace

void Lumivex::buildShadowPanel() {
    QVBoxLayout* body = panelBody(PopDropShadow_Scroller);
    QWidget* parent = PopDropShadow_Scroller->content();

    PopDropShadow_ApplyList = new rt::List(parent);
    PopDropShadow_ApplyList->setObjectName("PopDropShadow_ApplyList");
    PopDropShadow_ApplyList->setRowHeight(kTargetRowHeight);
    LayerArray.bind(PopDropShadow_ApplyList, [this](const QStringList& labels) {
        PopDropShadow_ApplyList->setItems(labels);
        PopDropShadow_ApplyList->setSelectedIndex(0);
        PopDropShadow_ApplyList->setFixedHeight(kTargetRowHeight * std::max<int>(3, labels.size()) + 4);
    });
    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(PopDropShadow_ApplyList);

    PopDropShadowFilter_color_A = new rt::Swatch(parent);
    PopDropShadowFilter_color_A->setObjectName("PopDropShadowFilter_color_A");
    PopDropShadowFilter_color_A->setRgb(kStartColour);
    PopDropShadowFilter_color_A->setEnabled(false);
    body->addWidget(new rt::Label(QStringLiteral("Colour"), parent));
    body->addWidget(PopDropShadowFilter_color_A);

    for (const SliderRow& row : kSliders) {
        auto* slider = new rt::Slider(parent);
        slider->setObjectName(row.name);
        slider->setRange(0, row.maximum);
        slider->setStepSize(row.step);
        slider->setValue(row.start);
        slider->setEnabled(false);
        this->*row.field = slider;
        body->addWidget(new rt::Label(QString::fromUtf8(row.caption), parent));
        body->addWidget(slider);
        connect(slider, &rt::Slider::changeEnd, this, [this](double) { DropShadowFilterFun(); });
    }
    body->addStretch(1);

    connect(PopDropShadow_ApplyList, &rt::List::changed, this,
            [this](int) { DropShadowFilterApplyListChange(); });
    connect(PopDropShadowFilter_color_A, &rt::Swatch::tapped, this,
            [this] { PopDropShadowFilter_ColorOpen(); });
    connect(PopDropShadowFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(5); });
}
