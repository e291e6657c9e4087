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

rt::Slider* bevelSlider(const char* name, double maximum, double step, double value, QWidget* parent) {
    auto* slider = new rt::Slider(parent);
    slider->setObjectName(name);
    slider->setRange(0, maximum);
    slider->setStepSize(step);
    slider->setValue(value);
    slider->setEnabled(false);
    return slider;
}

rt::Swatch* bevelSwatch(const char* name, unsigned rgb, QWidget* parent) {
    auto* swatch = new rt::Swatch(parent);
    swatch->setObjectName(name);
    swatch->setRgb(rgb);
    swatch->setMinimumSize(96, 64);
    swatch->setEnabled(false);
    return swatch;
}

} // namespace

void Lumivex::buildBevelPanel() {
    QVBoxLayout* body = panelBody(PopBevel_Scroller);
    QWidget* parent = PopBevel_Scroller->content();

    PopBevelFilter_ApplyList = new rt::List(parent);
    PopBevelFilter_ApplyList->setObjectName("PopBevelFilter_ApplyList");
    PopBevelFilter_ApplyList->setRowHeight(kTargetRowHeight);
    LayerArray.bind(PopBevelFilter_ApplyList, [this](const QStringList& labels) {
        PopBevelFilter_ApplyList->setItems(labels);
        PopBevelFilter_ApplyList->setSelectedIndex(0);
        PopBevelFilter_ApplyList->setFixedHeight(kTargetRowHeight * std::max<int>(3, labels.size()) + 4);
    });
    PopBevelFilter_Distance = bevelSlider("PopBevelFilter_Distance", 200, 1, 10, parent);
    PopBevelFilter_blur = bevelSlider("PopBevelFilter_blur", 50, 0.1, 10, parent);
    PopBevelFilter_Angle = bevelSlider("PopBevelFilter_Angle", 360, 1, 120, parent);
    PopBevelFilter_Alpha = bevelSlider("PopBevelFilter_Alpha", 1, 0.05, 0.7, parent);
    PopBevelFilter_color_A = bevelSwatch("PopBevelFilter_color_A", 0xFFFFFF, parent);
    PopBevelFilter_color_B = bevelSwatch("PopBevelFilter_color_B", 0x000000, parent);

    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(PopBevelFilter_ApplyList);
    for (auto [caption, slider] : {std::pair{"Distance", PopBevelFilter_Distance},
                                   {"Blur", PopBevelFilter_blur},
                                   {"Angle", PopBevelFilter_Angle},
                                   {"Alpha", PopBevelFilter_Alpha}}) {
        body->addWidget(new rt::Label(QString::fromUtf8(caption), parent));
        body->addWidget(slider);
        connect(slider, &rt::Slider::changeEnd, this, [this](double) { BevelFilterFun(); });
    }
    auto* colours = new QHBoxLayout;
    colours->addWidget(new rt::Label(QStringLiteral("Highlight"), parent));
    colours->addWidget(PopBevelFilter_color_A);
    colours->addWidget(new rt::Label(QStringLiteral("Shadow"), parent));
    colours->addWidget(PopBevelFilter_color_B);
    body->addLayout(colours);
    body->addStretch(1);

    connect(PopBevelFilter_ApplyList, &rt::List::changed, this,
            [this](int) { BevelFilterApplyListChange(); });
    for (rt::Swatch* swatch : {PopBevelFilter_color_A, PopBevelFilter_color_B})
        connect(swatch, &rt::Swatch::tapped, this, [this] { PopBevelFilter_ColorOpen(); });
    connect(PopBevelFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(1); });
}
