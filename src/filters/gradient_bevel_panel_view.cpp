/*
 * Lays out the gradient bevel panel from two tables, one row for each slider and swatch, and
 * connects the controls to the panel's handlers. A slider row ties a member to its name, caption,
 * range, step and starting value, so a control is adjusted in its row and not in the building
 * code.
 */
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

#include <QVBoxLayout>

namespace {

// Blur moves in tenths; the apply reads it whole.
const lumivex::SliderRow kSliders[] = {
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

// Shadow side to highlight side.
const lumivex::SwatchRow kSwatches[] = {
    {&Lumivex::PopGradientBevelFilter_color_A, "PopGradientBevelFilter_color_A", 0x000000},
    {&Lumivex::PopGradientBevelFilter_color_B, "PopGradientBevelFilter_color_B", 0x555555},
    {&Lumivex::PopGradientBevelFilter_color_C, "PopGradientBevelFilter_color_C", 0xAAAAAA},
    {&Lumivex::PopGradientBevelFilter_color_D, "PopGradientBevelFilter_color_D", 0xFFFFFF},
};

} // namespace

void Lumivex::buildGradientBevelPanel() {
    QVBoxLayout* body = panelBody(PopGradient_Scroller);
    QWidget* parent = PopGradient_Scroller->content();

    // The list has to exist before a slider or swatch can trigger an apply, because the apply
    // reads its target from it.
    PopGradientBevelFilter_ApplyList =
        lumivex::targetLayerList("PopGradientBevelFilter_ApplyList", LayerArray, parent);
    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, PopGradientBevelFilter_ApplyList);

    // The callback doesn't say which swatch was used, and needn't: the colour window is opened on
    // all four together.
    lumivex::addSwatchRow(*this, body, parent, QStringLiteral("Colours"), kSwatches,
                          [this] { PopGradientBevelFilter_ColorOpen(); });
    // The starting values equal the general defaults that the target change writes, such as
    // distance 100 and blur 60, so a change to one set belongs in the other too.
    lumivex::addSliderPairs(*this, body, parent, kSliders, [this] { GradientBevelFilterFun(); });
    body->addStretch(1);

    // Connected last, since the handler writes to every slider and reads all the swatches.
    connect(PopGradientBevelFilter_ApplyList, &rt::List::changed, this,
            [this](int) { PopGradientBevelFilterApplyListChange(); });
}
