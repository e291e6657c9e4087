/*
 * Runs the gradient bevel panel, from choosing a target layer to putting the filter on it. A
 * target choice resets the controls to that layer's defaults and applies them once. Later slider
 * or colour changes go straight to GradientBevelFilterFun, which rereads every control, so the
 * controls themselves hold the panel's settings. Anything that writes defaults must therefore
 * finish before the apply is called.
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
    lumivex::setControlsEnabled({app.PopGradientBevelFilter_Distance, app.PopGradientBevelFilter_Angle,
                                 app.PopGradientBevelFilter_blur, app.PopGradientBevelFilter_Alpha,
                                 app.PopGradientBevelFilter_Ratios_A, app.PopGradientBevelFilter_Ratios_B,
                                 app.PopGradientBevelFilter_Ratios_C, app.PopGradientBevelFilter_Ratios_D},
                                enabled);
}

// The order A to D matters: colours are matched with the ratios by position when the gradient is
// built.
std::vector<rt::Swatch*> swatches(Lumivex& app) {
    return {app.PopGradientBevelFilter_color_A, app.PopGradientBevelFilter_color_B,
            app.PopGradientBevelFilter_color_C, app.PopGradientBevelFilter_color_D};
}

void writeRatios(Lumivex& app, double a, double b, double c, double d) {
    app.PopGradientBevelFilter_Ratios_A->setValue(a);
    app.PopGradientBevelFilter_Ratios_B->setValue(b);
    app.PopGradientBevelFilter_Ratios_C->setValue(c);
    app.PopGradientBevelFilter_Ratios_D->setValue(d);
}

void writeMeasures(Lumivex& app, double distance, double angle, double blur) {
    app.PopGradientBevelFilter_Distance->setValue(distance);
    app.PopGradientBevelFilter_Angle->setValue(angle);
    app.PopGradientBevelFilter_blur->setValue(blur);
}

} // namespace

bool Lumivex::PopGradientBevelFilterApplyListChange() {
    status_text->setColor(lumivex::kNormalTone);
    // Defaults are written and the sliders disabled before the target is checked, so a refusal
    // starts from this state and not from the previous layer's settings.
    writeMeasures(*this, 100, 0, 60);
    PopGradientBevelFilter_Alpha->setValue(0.7);
    writeRatios(*this, 0, 99, 143, 255);
    setSlidersEnabled(*this, false);

    const int target = PopGradientBevelFilter_ApplyList->selectedIndex();
    if (!lumivex::layerTargetPresent(*this, target)) return lumivex::refuseTargetChoice(*this, target);
    switch (static_cast<TargetLayer>(target)) {
    case TargetLayer::Photo:
    case TargetLayer::Texture:
    case TargetLayer::Import:
        // Only distance, angle and blur change here; the alpha of 0.7 and the ratios 0, 99, 143,
        // 255 set above stay.
        writeMeasures(*this, 100, 120, 50);
        break;
    case TargetLayer::Text:
        // These ratios don't rise from A to D: once ordered, the stops run D at 0, B at 99, A at
        // 102, C at 143, so the last swatch's colour comes first.
        writeRatios(*this, 102, 99, 143, 0);
        break;
    default:
        break;
    }

    setSlidersEnabled(*this, true);
    // The apply's own result is dropped, so the true returned below says only that the target was
    // accepted.
    GradientBevelFilterFun();
    status_text->setText(QStringLiteral("Gradient"));
    return true;
}

bool Lumivex::GradientBevelFilterFun() {
    const double distance = PopGradientBevelFilter_Distance->value();
    // The fraction is cut before any halving: a slider at 61.7 counts as 61.
    const double blur = std::trunc(PopGradientBevelFilter_blur->value());
    const double alpha = PopGradientBevelFilter_Alpha->value();
    rt::GradientStops stops;
    for (rt::Swatch* swatch : swatches(*this)) {
        stops.colors.push_back(swatch->rgb());
        // A single slider sets the opacity of all four stops. One alpha is added per colour, so
        // the two lists stay the same length.
        stops.alphas.push_back(alpha);
    }
    const double angle = PopGradientBevelFilter_Angle->value();
    // In swatch order, unsorted: the filter orders the stops itself.
    stops.ratios = {PopGradientBevelFilter_Ratios_A->value(), PopGradientBevelFilter_Ratios_B->value(),
                    PopGradientBevelFilter_Ratios_C->value(), PopGradientBevelFilter_Ratios_D->value()};

    return lumivex::applyOnBothMembers(*this, PopGradientBevelFilter_ApplyList->selectedIndex(),
                                       [&](TargetLayer layer, const lumivex::MemberMeasure& m) -> rt::Filter {
                                           rt::GradientBevelFilter f;
                                           // Text uses half the slider values, measured in pixels.
                                           // Other layers take the full values, with the distance
                                           // going through perMille instead, so the same slider
                                           // position means different things on the two sides.
                                           if (layer == TargetLayer::Text) {
                                               // Halves keep their fraction: blur 61 gives 30.5.
                                               f.distance = m.pixels(distance / 2);
                                               f.blurX = f.blurY = m.pixels(blur / 2);
                                           } else {
                                               f.distance = m.perMille(distance);
                                               f.blurX = f.blurY = m.pixels(blur);
                                           }
                                           f.angle = angle;
                                           // The stops are copied, so the same set can serve each
                                           // filter the lambda builds.
                                           f.gradient = stops;
                                           f.strength = 1;
                                           f.quality = kQualityHigh;
                                           f.type = lumivex::placementOn(layer, rt::BevelType::Inner);
                                           f.knockout = false;
                                           return f;
                                       });
}

void Lumivex::PopGradientBevelFilter_ColorOpen() {
    lumivex::openLayerFilterColours(
        *this, new GradientBevelFilter_Color(this), swatches(*this),
        [this](const rt::ModalResult& answer) { PopGradientBevelFilter_ColorClose(answer); });
}

void Lumivex::PopGradientBevelFilter_ColorClose(const rt::ModalResult& answer) {
    // The apply is handed over as a callback because it reads its colours from the swatches, which
    // must hold the new ones by then.
    lumivex::takeLayerFilterColours(answer, swatches(*this), [this] { return GradientBevelFilterFun(); });
}

void Lumivex::openGradientBevelPanel() {
    status_text->setText(QStringLiteral("Gradient"));
    // The selection is reset before the sliders are disabled, so they end up disabled even if the
    // reset sets off the list's change handler. They stay so until a target is accepted.
    PopGradientBevelFilter_ApplyList->setSelectedIndex(0);
    for (rt::Slider* slider :
         {PopGradientBevelFilter_Distance, PopGradientBevelFilter_Angle, PopGradientBevelFilter_blur,
          PopGradientBevelFilter_Alpha, PopGradientBevelFilter_Ratios_A, PopGradientBevelFilter_Ratios_B,
          PopGradientBevelFilter_Ratios_C, PopGradientBevelFilter_Ratios_D})
        slider->setEnabled(false);
}
