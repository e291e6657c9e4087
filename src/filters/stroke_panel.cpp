/*
 * Runs the stroke panel, whose effect is drawn with a glow filter. Choosing a target resets the
 * sliders, checks that the layer is present and then calls GlowEasyFun, which reads the controls
 * and builds the filter for the chosen layer. The colour window leads back to the same function
 * through GlowEasyColor_Close. The controls hold the settings, so each run starts from their
 * current values.
 */
#include "Windows/FilterColorWindow.h"
#include "filters/layer_filter_frame.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

namespace {

using lumivex::TargetLayer;

void enableStrokeSliders(Lumivex& app, bool enabled) {
    lumivex::setControlsEnabled(
        {app.GlowEasy_strength, app.GlowEasy_blurX, app.GlowEasy_blurY, app.GlowEasy_Alpha}, enabled);
}

} // namespace

// Returns true once the target is accepted, whatever GlowEasyFun reports. A refused target leaves
// the sliders disabled.
bool Lumivex::GlowEasyApplyListChange() {
    status_text->setColor(lumivex::kNormalTone);
    GlowEasy_strength->setValue(30);
    GlowEasy_blurX->setValue(30);
    GlowEasy_blurY->setValue(30);
    // Comes before the target check, so that both refusals below return with the sliders locked.
    enableStrokeSliders(*this, false);

    const int target = GlowEasy_ApplyList->selectedIndex();
    if (!lumivex::layerTargetPresent(*this, target)) {
        // This panel's photo refusal has no trailing blank.
        if (target == static_cast<int>(TargetLayer::Photo))
            return lumivex::refuseTargetChoice(*this, target, "No Photo Available");
        return lumivex::refuseTargetChoice(*this, target);
    }
    // GlowEasyFun divides the text's strength by 100, so 200 reaches the filter as 2, where the
    // default of 30 would give only 0.3.
    if (target == static_cast<int>(TargetLayer::Text)) {
        GlowEasy_strength->setValue(200);
        GlowEasy_blurX->setValue(5);
        GlowEasy_blurY->setValue(5);
    }
    enableStrokeSliders(*this, true);
    GlowEasy_Alpha->setValue(0.7);
    // Must follow the slider settings above, because it reads its values back from the controls.
    GlowEasyFun();
    return true;
}

bool Lumivex::GlowEasyFun() {
    const double strength = GlowEasy_strength->value();
    const double blurX = GlowEasy_blurX->value();
    const double blurY = GlowEasy_blurY->value();
    const unsigned colour = GlowEasy_color_A->rgb();
    const double alpha = GlowEasy_Alpha->value();
    status_text->setText(QStringLiteral("Stroke"), lumivex::kNormalTone);

    // The blur goes through each member's own measure, so one slider value can give different
    // pixel sizes.
    return lumivex::applyOnBothMembers(*this, GlowEasy_ApplyList->selectedIndex(),
                                       [&](TargetLayer layer, const lumivex::MemberMeasure& m) -> rt::Filter {
                                           rt::GlowFilter f;
                                           f.color = colour;
                                           f.alpha = alpha;
                                           f.blurX = m.pixels(blurX);
                                           f.blurY = m.pixels(blurY);
                                           const bool asSet =
                                               layer == TargetLayer::Photo || layer == TargetLayer::Texture;
                                           // Photo and texture take the slider value directly;
                                           // other layers get a hundredth of it, so 30 becomes
                                           // 0.3.
                                           f.strength = asSet ? strength : strength / 100;
                                           f.quality = 3;
                                           // An inner glow rims a layer's edges; on the text an outer one
                                           // outlines the letters.
                                           f.inner = layer != TargetLayer::Text;
                                           f.knockout = false;
                                           return f;
                                       });
}

void Lumivex::GlowEasyColor_Open() {
    lumivex::openLayerFilterColours(*this, new GlowEasy_Color(this), {GlowEasy_color_A},
                                    [this](const rt::ModalResult& answer) { GlowEasyColor_Close(answer); });
}

// GlowEasyFun is handed over as the step that redraws the stroke from the swatch.
void Lumivex::GlowEasyColor_Close(const rt::ModalResult& answer) {
    lumivex::takeLayerFilterColours(answer, {GlowEasy_color_A}, [this] { return GlowEasyFun(); });
}

void Lumivex::openStrokePanel() {
    status_text->setText(QStringLiteral("Stroke"));
    GlowEasy_ApplyList->setSelectedIndex(0);
    // Done after the selection, so the sliders end up disabled even if selecting the first row
    // runs the change handler.
    for (rt::Slider* slider : {GlowEasy_strength, GlowEasy_blurX, GlowEasy_blurY, GlowEasy_Alpha})
        slider->setEnabled(false);
}
