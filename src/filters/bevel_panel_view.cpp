/*
 * Builds the bevel panel's widgets inside the scroller's content, stacks them under captions and
 * connects them to the handlers. Choosing a target runs the reset-and-apply handler, the end of a
 * slider drag runs the apply step alone, and a tap on a swatch opens the colour choice. The
 * widgets are stored in members because those handlers read them back later.
 */
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/layout_sizes.h"
#include "shell/status_messages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A swatch starts disabled because a colour has no layer to act on until a target has been
// accepted.
rt::Swatch* bevelSwatch(const char* name, unsigned rgb, QWidget* parent) {
    rt::Swatch* swatch = lumivex::panelSwatch(name, rgb, parent);
    swatch->setEnabled(false);
    return swatch;
}

} // namespace

void Lumivex::buildBevelPanel() {
    QVBoxLayout* body = panelBody(PopBevel_Scroller);
    QWidget* parent = PopBevel_Scroller->content();

    PopBevelFilter_ApplyList = lumivex::targetLayerList("PopBevelFilter_ApplyList", LayerArray, parent);
    // The start values 10, 10, 120 and 0.7 repeat the defaults that `BevelFilterApplyListChange`
    // writes back; change both places together.
    PopBevelFilter_Distance = lumivex::panelSlider("PopBevelFilter_Distance", 0, 200, 1, 10, parent);
    PopBevelFilter_blur = lumivex::panelSlider("PopBevelFilter_blur", 0, 50, 0.1, 10, parent);
    PopBevelFilter_Angle = lumivex::panelSlider("PopBevelFilter_Angle", 0, 360, 1, 120, parent);
    PopBevelFilter_Alpha = lumivex::panelSlider("PopBevelFilter_Alpha", 0, 1, 0.05, 0.7, parent);
    PopBevelFilter_color_A = bevelSwatch("PopBevelFilter_color_A", 0xFFFFFF, parent);
    PopBevelFilter_color_B = bevelSwatch("PopBevelFilter_color_B", 0x000000, parent);
    for (rt::Swatch* swatch : {PopBevelFilter_color_A, PopBevelFilter_color_B}) {
        // The pointer is captured by value since the loop variable is gone when the callback runs
        // later. The callback derives the size from the spinner value it receives, with 96 by 64
        // as the unscaled base.
        SpinnerMaxSize.bind(swatch, [swatch](int spinner) {
            swatch->setMinimumSize(lumivex::layoutScaled(96, spinner), lumivex::layoutScaled(64, spinner));
        });
    }

    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, PopBevelFilter_ApplyList);
    for (auto [caption, slider] : {std::pair{"Distance", PopBevelFilter_Distance},
                                   {"Blur", PopBevelFilter_blur},
                                   {"Angle", PopBevelFilter_Angle},
                                   {"Alpha", PopBevelFilter_Alpha}}) {
        lumivex::addCaptioned(body, QString::fromUtf8(caption), slider);
        lumivex::onDragEnd(slider, this, [this] { BevelFilterFun(); });
    }
    auto* colours = new QHBoxLayout;
    colours->addWidget(new rt::Label(QStringLiteral("Highlight"), parent));
    colours->addWidget(PopBevelFilter_color_A);
    colours->addWidget(new rt::Label(QStringLiteral("Shadow"), parent));
    colours->addWidget(PopBevelFilter_color_B);
    body->addLayout(colours);
    body->addStretch(1);

    // Connected last, when the widgets the handler enables and reads have been created.
    connect(PopBevelFilter_ApplyList, &rt::List::changed, this,
            [this](int) { BevelFilterApplyListChange(); });
    for (rt::Swatch* swatch : {PopBevelFilter_color_A, PopBevelFilter_color_B})
        connect(swatch, &rt::Swatch::tapped, this, [this] { PopBevelFilter_ColorOpen(); });
}
