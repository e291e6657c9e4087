/*
 * Builds the gradient glow panel from two constant tables whose rows pair a Lumivex field with its
 * object name and start value. The builder stacks the target list, the swatches and the sliders,
 * and the row helpers store the new widgets in those fields. After that, control runs by signals:
 * a swatch tap opens the colour window, a slider's drag end applies the filter, and a list change
 * goes to the target handler.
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
    {&Lumivex::PopGlowFilter_Distance, "PopGlowFilter_Distance", "Distance", 0, 300, 1, 0},
    {&Lumivex::PopGlowFilter_Angle, "PopGlowFilter_Angle", "Angle", 0, 360, 1, 0},
    {&Lumivex::PopGlowFilter_blur, "PopGlowFilter_blur", "Blur", 0, 255, 0.1, 255},
    {&Lumivex::PopGlowFilter_Alpha, "PopGlowFilter_Alpha", "Alpha", 0, 1, 0.01, 0.7},
    {&Lumivex::PopGlowFilter_Ratios_A, "PopGlowFilter_Ratios_A", "Ratio A", 0, 255, 1, 0},
    {&Lumivex::PopGlowFilter_Ratios_B, "PopGlowFilter_Ratios_B", "Ratio B", 0, 255, 1, 190},
    {&Lumivex::PopGlowFilter_Ratios_C, "PopGlowFilter_Ratios_C", "Ratio C", 0, 255, 1, 220},
    {&Lumivex::PopGlowFilter_Ratios_D, "PopGlowFilter_Ratios_D", "Ratio D", 0, 255, 1, 255},
};

// The glow's far edge first.
const lumivex::SwatchRow kSwatches[] = {
    {&Lumivex::PopGlowFilter_color_A, "PopGlowFilter_color_A", 0xFF0000},
    {&Lumivex::PopGlowFilter_color_B, "PopGlowFilter_color_B", 0xFF8800},
    {&Lumivex::PopGlowFilter_color_C, "PopGlowFilter_color_C", 0xFFEE00},
    {&Lumivex::PopGlowFilter_color_D, "PopGlowFilter_color_D", 0xFFFFFF},
};

} // namespace

void Lumivex::buildGradientGlowPanel() {
    QVBoxLayout* body = panelBody(PopGlow_Scroller);
    QWidget* parent = PopGlow_Scroller->content();

    PopGlowFilter_ApplyList = lumivex::targetLayerList("PopGlowFilter_ApplyList", LayerArray, parent);
    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, PopGlowFilter_ApplyList);

    lumivex::addSwatchRow(*this, body, parent, QStringLiteral("Colours"), kSwatches,
                          [this] { PopGlowFilter_ColorOpen(); });
    // Pairs follow the table order: Distance with Angle, Blur with Alpha, Ratio A with B, Ratio C
    // with D. Inserting a row shifts the pairs after it.
    lumivex::addSliderPairs(*this, body, parent, kSliders, [this] { GradientGlowFilterFun(); });
    body->addStretch(1);

    // Connected last, so a selection made while the list is being built does not reach the handler
    // before the slider and swatch fields are filled.
    connect(PopGlowFilter_ApplyList, &rt::List::changed, this,
            [this](int) { GradientGlowApplyListChange(); });
}
