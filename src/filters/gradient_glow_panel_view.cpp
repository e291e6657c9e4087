#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kTargetRowHeight = 52;

struct SliderRow {
    rt::Slider* Lumivex::*field;
    const char* name;
    const char* caption;
    double minimum;
    double maximum;
    double step;
    double start;
};

// Blur moves in tenths; the apply reads it whole.
const SliderRow kSliders[] = {
    {&Lumivex::PopGlowFilter_Distance, "PopGlowFilter_Distance", "Distance", 0, 300, 1, 0},
    {&Lumivex::PopGlowFilter_Angle, "PopGlowFilter_Angle", "Angle", 0, 360, 1, 0},
    {&Lumivex::PopGlowFilter_blur, "PopGlowFilter_blur", "Blur", 0, 255, 0.1, 255},
    {&Lumivex::PopGlowFilter_Alpha, "PopGlowFilter_Alpha", "Alpha", 0, 1, 0.01, 0.7},
    {&Lumivex::PopGlowFilter_Ratios_A, "PopGlowFilter_Ratios_A", "Ratio A", 0, 255, 1, 0},
    {&Lumivex::PopGlowFilter_Ratios_B, "PopGlowFilter_Ratios_B", "Ratio B", 0, 255, 1, 190},
    {&Lumivex::PopGlowFilter_Ratios_C, "PopGlowFilter_Ratios_C", "Ratio C", 0, 255, 1, 220},
    {&Lumivex::PopGlowFilter_Ratios_D, "PopGlowFilter_Ratios_D", "Ratio D", 0, 255, 1, 255},
};

struct SwatchRow {
    rt::Swatch* Lumivex::*field;
    const char* name;
    unsigned start;
};

// The glow's far edge first.
const SwatchRow kSwatches[] = {
    {&Lumivex::PopGlowFilter_color_A, "PopGlowFilter_color_A", 0xFF0000},
    {&Lumivex::PopGlowFilter_color_B, "PopGlowFilter_color_B", 0xFF8800},
    {&Lumivex::PopGlowFilter_color_C, "PopGlowFilter_color_C", 0xFFEE00},
    {&Lumivex::PopGlowFilter_color_D, "PopGlowFilter_color_D", 0xFFFFFF},
};

} // namespace

void Lumivex::buildGradientGlowPanel() {
    QVBoxLayout* body = panelBody(PopGlow_Scroller);
    QWidget* parent = PopGlow_Scroller->content();

    PopGlowFilter_ApplyList = new rt::List(parent);
    PopGlowFilter_ApplyList->setObjectName("PopGlowFilter_ApplyList");
    PopGlowFilter_ApplyList->setRowHeight(kTargetRowHeight);
    LayerArray.bind(PopGlowFilter_ApplyList, [this](const QStringList& labels) {
        PopGlowFilter_ApplyList->setItems(labels);
        PopGlowFilter_ApplyList->setSelectedIndex(0);
        PopGlowFilter_ApplyList->setFixedHeight(kTargetRowHeight * std::max<int>(3, labels.size()) + 4);
    });
    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(PopGlowFilter_ApplyList);

    body->addWidget(new rt::Label(QStringLiteral("Colours"), parent));
    auto* swatches = new QHBoxLayout;
    for (const SwatchRow& row : kSwatches) {
        auto* swatch = new rt::Swatch(parent);
        swatch->setObjectName(row.name);
        swatch->setRgb(row.start);
        this->*row.field = swatch;
        swatches->addWidget(swatch);
        connect(swatch, &rt::Swatch::tapped, this, [this] { PopGlowFilter_ColorOpen(); });
    }
    body->addLayout(swatches);

    for (const SliderRow& row : kSliders) {
        auto* slider = new rt::Slider(parent);
        slider->setObjectName(row.name);
        slider->setRange(row.minimum, row.maximum);
        slider->setStepSize(row.step);
        slider->setValue(row.start);
        slider->setEnabled(false);
        this->*row.field = slider;
        body->addWidget(new rt::Label(QString::fromUtf8(row.caption), parent));
        body->addWidget(slider);
        connect(slider, &rt::Slider::changeEnd, this, [this](double) { GradientGlowFilterFun(); });
    }
    body->addStretch(1);

    connect(PopGlowFilter_ApplyList, &rt::List::changed, this,
            [this](int) { GradientGlowApplyListChange(); });
    connect(PopGlowFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(6); });
}
