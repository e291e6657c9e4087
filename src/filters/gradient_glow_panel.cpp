/*
 * Runs the gradient glow panel: a target choice loads defaults and applies them, and later changes
 * reapply from the current controls. Layers fall into two groups, those whose glow lies inside the
 * shape and those where it lies outside. The group decides how distance is measured, how opacity
 * spreads over the four stops and which placement the filter gets. The defaults are layered, with
 * general values first and layer values on top, so their order matters.
 */
#include "Windows/FilterColorWindow.h"
#include "filters/layer_filter_frame.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

#include <cmath>

namespace {

using lumivex::TargetLayer;

constexpr int kQualityHigh = 3;

void setSlidersEnabled(Lumivex& app, bool enabled) {
    lumivex::setControlsEnabled({app.PopGlowFilter_Distance, app.PopGlowFilter_Angle, app.PopGlowFilter_blur,
                                 app.PopGlowFilter_Alpha, app.PopGlowFilter_Ratios_A,
                                 app.PopGlowFilter_Ratios_B, app.PopGlowFilter_Ratios_C,
                                 app.PopGlowFilter_Ratios_D},
                                enabled);
}

// This order must match that of the ratio sliders, as each stop takes its colour and ratio from
// the same position.
std::vector<rt::Swatch*> swatches(Lumivex& app) {
    return {app.PopGlowFilter_color_A, app.PopGlowFilter_color_B, app.PopGlowFilter_color_C,
            app.PopGlowFilter_color_D};
}

void writeRatios(Lumivex& app, double a, double b, double c, double d) {
    app.PopGlowFilter_Ratios_A->setValue(a);
    app.PopGlowFilter_Ratios_B->setValue(b);
    app.PopGlowFilter_Ratios_C->setValue(c);
    app.PopGlowFilter_Ratios_D->setValue(d);
}

// The photo's, texture's and imported photo's glow: the first stop lifted off the far edge.
void writeInnerDefaults(Lumivex& app, double blur) {
    app.PopGlowFilter_blur->setValue(blur);
    writeRatios(app, 90, 190, 220, 255);
}

bool isInnerLayer(TargetLayer layer) {
    // Outer is passed in so that an Inner answer can only come from the layer, not from the
    // argument.
    return lumivex::placementOn(layer, rt::BevelType::Outer) == rt::BevelType::Inner;
}

} // namespace

bool Lumivex::GradientGlowApplyListChange() {
    status_text->setColor(lumivex::kNormalTone);
    PopGlowFilter_Distance->setValue(0);
    PopGlowFilter_Angle->setValue(0);
    writeRatios(*this, 0, 190, 220, 255);
    PopGlowFilter_blur->setValue(255);
    PopGlowFilter_Alpha->setValue(0.7);
    setSlidersEnabled(*this, false);

    const int target = PopGlowFilter_ApplyList->selectedIndex();
    const auto layer = static_cast<TargetLayer>(target);
    // The imported photo is checked after the outer layers' defaults, so its refusal keeps them.
    if (layer != TargetLayer::Import && !lumivex::layerTargetPresent(*this, target)) {
        if (layer == TargetLayer::Text)
            return lumivex::refuseTargetChoice(*this, target, "Text Layer is not available");
        return lumivex::refuseTargetChoice(*this, target);
    }
    if (layer == TargetLayer::Photo) writeInnerDefaults(*this, 255);
    // Blur is the only default that differs from the photo's: 30 here against 255.
    if (layer == TargetLayer::Texture) writeInnerDefaults(*this, 30);
    // This covers the imported photo too, whose blur and ratios are overwritten further down. Its
    // alpha isn't, so it ends at 0.8 while the photo and texture keep 0.7.
    if (target > static_cast<int>(TargetLayer::Texture)) {
        PopGlowFilter_Distance->setValue(0);
        PopGlowFilter_blur->setValue(72);
        PopGlowFilter_Alpha->setValue(0.8);
        writeRatios(*this, 0, 0, 26, 36);
    }
    if (layer == TargetLayer::Import) {
        if (!lumivex::layerTargetPresent(*this, target)) return lumivex::refuseTargetChoice(*this, target);
        writeInnerDefaults(*this, 255);
    }

    setSlidersEnabled(*this, true);
    // Must follow all the default writes, because it reads the values back from the sliders.
    GradientGlowFilterFun();
    status_text->setText(QStringLiteral("Glow"));
    return true;
}

bool Lumivex::GradientGlowFilterFun() {
    const double distance = PopGlowFilter_Distance->value();
    const double angle = PopGlowFilter_Angle->value();
    const double blur = std::trunc(PopGlowFilter_blur->value());
    const double alpha = PopGlowFilter_Alpha->value();
    rt::GradientStops stops;
    // Only the colours are collected here; the alphas depend on the layer and are filled in for
    // each filter.
    for (rt::Swatch* swatch : swatches(*this))
        stops.colors.push_back(swatch->rgb());
    stops.ratios = {PopGlowFilter_Ratios_A->value(), PopGlowFilter_Ratios_B->value(),
                    PopGlowFilter_Ratios_C->value(), PopGlowFilter_Ratios_D->value()};

    return lumivex::applyOnBothMembers(
        *this, PopGlowFilter_ApplyList->selectedIndex(),
        [&](TargetLayer layer, const lumivex::MemberMeasure& m) -> rt::Filter {
            const bool inner = isInnerLayer(layer);
            rt::GradientGlowFilter f;
            f.distance = inner ? m.perMille(distance) : m.pixels(distance);
            f.angle = angle;
            // The copy arrives without alphas, which are set next. An inner layer gets the slider
            // value four times; an outer one fades in, so 0.8 gives 0, 0.3, 0.5, 0.8, while 0.7
            // starts at -0.1.
            f.gradient = stops;
            // Handed over as computed; the filter clamps the stops that fall below 0.
            f.gradient.alphas = inner ? std::vector<double>{alpha, alpha, alpha, alpha}
                                      : std::vector<double>{alpha - 0.8, alpha - 0.5, alpha - 0.3, alpha};
            // Blur is measured in pixels for both groups and, unlike the gradient bevel's, isn't
            // halved on text.
            f.blurX = f.blurY = m.pixels(blur);
            f.strength = 1;
            f.quality = kQualityHigh;
            f.type = inner ? rt::BevelType::Inner : rt::BevelType::Outer;
            f.knockout = false;
            return f;
        });
}

void Lumivex::PopGlowFilter_ColorOpen() {
    lumivex::openLayerFilterColours(
        *this, new GlowFilter_Color(this), swatches(*this),
        [this](const rt::ModalResult& answer) { PopGlowFilter_ColorClose(answer); });
}

void Lumivex::PopGlowFilter_ColorClose(const rt::ModalResult& answer) {
    // Reapplying with the full set of controls keeps the distance, blur and ratios as they stand
    // when only colours change.
    lumivex::takeLayerFilterColours(answer, swatches(*this), [this] { return GradientGlowFilterFun(); });
}

void Lumivex::openGradientGlowPanel() {
    status_text->setText(QStringLiteral("Glow"));
    // No target is chosen on opening, so the sliders are locked below until
    // GradientGlowApplyListChange accepts one. Their values are left for that method to reset.
    PopGlowFilter_ApplyList->setSelectedIndex(0);
    for (rt::Slider* slider :
         {PopGlowFilter_Distance, PopGlowFilter_Angle, PopGlowFilter_blur, PopGlowFilter_Alpha,
          PopGlowFilter_Ratios_A, PopGlowFilter_Ratios_B, PopGlowFilter_Ratios_C, PopGlowFilter_Ratios_D})
        slider->setEnabled(false);
}
