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
    {&Lumivex::PopGradientBevelFilter_Distance, "PopGradientBevelFilter_Distance", "Distance", 0, 300, 1,
     100},
    {&Lumivex::PopGradientBevelFilter_Angle, "PopGradientBevelFilter_Angle", "Angle", 0, 360, 1, 0},
    {&Lumivex::PopGradientBevelFilter_blur, "PopGradientBevelFilter_blur", "Blur", 0, 255, 0.1, 60},
    {&Lumivex::PopGradientBevelFilter_Alpha, "PopGradientBevelFilter_Alpha", "Alpha", 0, 1, 0.01, 0.7},
    {&Lumivex::PopGradientBevelFilter_Ratios_A, "PopGradientBevelFilter_Ratios_A", "Ratio A", 0, 255, 1, 0},
    {&Lumivex::PopGradientBevelFilter_Ratios_B, "PopGradientBevelFilter_Ratios_B", "Ratio B", 0, 255, 1, 99},
    {&Lumivex::PopGradientBevelFilter_Ratios_C, "PopGradientBevelFilter_Ratios_C", "Ratio C", 0, 255, 1, 143},
    {&Lumivex::PopGradientBevelFilter_Ratios_D, "PopGradientBevelFilter_Ratios_D", "Ratio D", 0, 255, 1, 255},
};

struct SwatchRow {
    rt::Swatch* Lumivex::*field;
    const char* name;
    unsigned start;
};

// Shadow side to highlight side.
const SwatchRow kSwatches[] = {
    {&Lumivex::PopGradientBevelFilter_color_A, "PopGradientBevelFilter_color_A", 0x000000},
    {&Lumivex::PopGradientBevelFilter_color_B, "PopGradientBevelFilter_color_B", 0x555555},
    {&Lumivex::PopGradientBevelFilter_color_C, "PopGradientBevelFilter_color_C", 0xAAAAAA},
    {&Lumivex::PopGradientBevelFilter_color_D, "PopGradientBevelFilter_color_D", 0xFFFFFF},
};

} // namespace

void Lumivex::buildGradientBevelPanel() {
    QVBoxLayout* body = panelBody(PopGradient_Scroller);
    QWidget* parent = PopGradient_Scroller->content();

    PopGradientBevelFilter_ApplyList = new rt::List(parent);
    PopGradientBevelFilter_ApplyList->setObjectName("PopGradientBevelFilter_ApplyList");
    PopGradientBevelFilter_ApplyList->setRowHeight(kTargetRowHeight);
    LayerArray.bind(PopGradientBevelFilter_ApplyList, [this](const QStringList& labels) {
        PopGradientBevelFilter_ApplyList->setItems(labels);
        PopGradientBevelFilter_ApplyList->setSelectedIndex(0);
        PopGradientBevelFilter_ApplyList->setFixedHeight(kTargetRowHeight * std::max<int>(3, labels.size()) +
                                                         4);
    });
    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(PopGradientBevelFilter_ApplyList);

    body->addWidget(new rt::Label(QStringLiteral("Colours"), parent));
    auto* swatches = new QHBoxLayout;
    for (const SwatchRow& row : kSwatches) {
        auto* swatch = new rt::Swatch(parent);
        swatch->setObjectName(row.name);
        swatch->setRgb(row.start);
        this->*row.field = swatch;
        swatches->addWidget(swatch);
        connect(swatch, &rt::Swatch::tapped, this, [this] { PopGradientBevelFilter_ColorOpen(); });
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
        connect(slider, &rt::Slider::changeEnd, this, [this](double) { GradientBevelFilterFun(); });
    }
    body->addStretch(1);

    connect(PopGradientBevelFilter_ApplyList, &rt::List::changed, this,
            [this](int) { PopGradientBevelFilterApplyListChange(); });
    connect(PopGradientBevelFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(7); });
}
