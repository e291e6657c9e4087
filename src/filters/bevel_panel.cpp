/*
 * Turns the bevel panel's controls into a bevel filter on the chosen layer. Choosing a target
 * resets the sliders, checks that the layer is present and then applies a first bevel; a finished
 * slider drag repeats just the apply step. The widgets themselves are the state between runs, so
 * they must hold their values before the apply step reads them. Sizes are worked out inside a
 * builder callback from the measure it is handed, not once beforehand.
 */
#include "filters/layer_filter_frame.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

namespace {

constexpr double kDefaultDistance = 10;
constexpr double kDefaultBlur = 10;
constexpr double kTextBlur = 5;
constexpr double kDefaultAngle = 120;
constexpr double kDefaultAlpha = 0.7;

} // namespace

// The controls are disabled and reset before the target is checked, so a refused choice leaves
// them disabled at the default values.
bool Lumivex::BevelFilterApplyListChange() {
    status_text->setColor(lumivex::kNormalTone);
    const auto controls = {
        static_cast<QWidget*>(PopBevelFilter_Distance), static_cast<QWidget*>(PopBevelFilter_blur),
        static_cast<QWidget*>(PopBevelFilter_Angle),    static_cast<QWidget*>(PopBevelFilter_Alpha),
        static_cast<QWidget*>(PopBevelFilter_color_A),  static_cast<QWidget*>(PopBevelFilter_color_B)};
    lumivex::setControlsEnabled(controls, false);
    PopBevelFilter_Distance->setValue(kDefaultDistance);
    PopBevelFilter_blur->setValue(kDefaultBlur);
    PopBevelFilter_Angle->setValue(kDefaultAngle);
    PopBevelFilter_Alpha->setValue(kDefaultAlpha);

    const int target = PopBevelFilter_ApplyList->selectedIndex();
    if (!lumivex::layerTargetPresent(*this, target)) return lumivex::refuseTargetChoice(*this, target);
    // Has to precede `BevelFilterFun`, which reads the slider: 5 becomes a strength of 1 + 5 / 10
    // = 1.5 on text, where the general default of 10 would give 2.
    if (target == static_cast<int>(lumivex::TargetLayer::Text)) PopBevelFilter_blur->setValue(kTextBlur);

    lumivex::setControlsEnabled(controls, true);
    BevelFilterFun();
    return true;
}

bool Lumivex::BevelFilterFun() {
    const double distance = PopBevelFilter_Distance->value();
    // The cast drops the fraction, although the slider moves in steps of 0.1: 7.9 counts as 7.
    const int blur = static_cast<int>(PopBevelFilter_blur->value());
    const double angle = PopBevelFilter_Angle->value();
    const unsigned highlight = PopBevelFilter_color_A->rgb();
    const double alpha = PopBevelFilter_Alpha->value();
    const unsigned shadow = PopBevelFilter_color_B->rgb();
    status_text->setText(QStringLiteral("Bevel"), lumivex::kNormalTone);

    const int target = PopBevelFilter_ApplyList->selectedIndex();
    return lumivex::applyOnBothMembers(
        *this, target, [&](lumivex::TargetLayer layer, const lumivex::MemberMeasure& measure) -> rt::Filter {
            rt::BevelFilter bevel;
            bevel.angle = angle;
            bevel.highlightColor = highlight;
            bevel.highlightAlpha = alpha;
            bevel.shadowColor = shadow;
            bevel.shadowAlpha = alpha;
            bevel.quality = 3;
            bevel.knockout = false;
            if (layer == lumivex::TargetLayer::Text) {
                // On text the distance slider sets both the distance and the blurs; the blur slider the
                // strength.
                bevel.distance = measure.pixels(distance / 10);
                // Needs the distance set just above: slider value 10 gives `pixels(1)` for the
                // distance and both blurs, 200 gives `pixels(20)`.
                bevel.blurX = bevel.blurY = bevel.distance;
                bevel.strength = 1 + blur / 10.0;
            } else {
                bevel.distance = measure.perMille(distance);
                bevel.blurX = bevel.blurY = measure.pixels(blur);
                bevel.strength = 1;
            }
            bevel.type = lumivex::placementOn(layer, rt::BevelType::Full);
            return bevel;
        });
}

// Selects entry 0 and disables the six controls, so a target has to be chosen again before they
// can be used.
void Lumivex::openBevelPanel() {
    status_text->setText(QStringLiteral("Bevel"));
    PopBevelFilter_ApplyList->setSelectedIndex(0);
    for (QWidget* control : std::initializer_list<QWidget*>{PopBevelFilter_Distance, PopBevelFilter_blur,
                                                            PopBevelFilter_Angle, PopBevelFilter_Alpha,
                                                            PopBevelFilter_color_A, PopBevelFilter_color_B})
        control->setEnabled(false);
}
