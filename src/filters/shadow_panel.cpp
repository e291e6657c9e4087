/*
 * Runs the shadow panel, from opening it and choosing a target to applying the filter and picking
 * its colour. Opening resets the list to no target and disables the controls; an accepted choice
 * enables them, loads defaults and applies at once. The apply reads the controls afresh each time
 * and hands a builder to the shared frame, which calls it for the preview and the document. A
 * committed colour goes into the swatch first and then through the same apply.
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

void enableShadowControls(Lumivex& app, bool enabled) {
    lumivex::setControlsEnabled({app.PopDropShadowFilter_Distance, app.PopDropShadowFilter_blur,
                                 app.PopDropShadowFilter_Angle, app.PopDropShadowFilter_Alpha,
                                 app.PopDropShadowFilter_color_A},
                                enabled);
}

} // namespace

bool Lumivex::DropShadowFilterApplyListChange() {
    // Clears the alert tone that an earlier refusal may have left.
    status_text->setColor(lumivex::kNormalTone);
    // Disabled before the check, so a refused target leaves the controls off.
    enableShadowControls(*this, false);
    const int target = PopDropShadow_ApplyList->selectedIndex();
    if (!lumivex::layerTargetPresent(*this, target)) return lumivex::refuseTargetChoice(*this, target);

    enableShadowControls(*this, true);
    // Each accepted choice overwrites the four slider values, also when the user had changed them;
    // the colour swatch keeps its colour. The defaults must be in place before the apply, which
    // reads them back from the controls.
    PopDropShadowFilter_Distance->setValue(8);
    PopDropShadowFilter_blur->setValue(10);
    PopDropShadowFilter_Angle->setValue(120);
    PopDropShadowFilter_Alpha->setValue(0.7);
    DropShadowFilterFun();
    return true;
}

bool Lumivex::DropShadowFilterFun() {
    const double distance = PopDropShadowFilter_Distance->value();
    // The blur counts in whole units: 10.7 is used as 10.
    const double blur = std::trunc(PopDropShadowFilter_blur->value());
    const double angle = PopDropShadowFilter_Angle->value();
    const unsigned colour = PopDropShadowFilter_color_A->rgb();
    const double alpha = PopDropShadowFilter_Alpha->value();
    // Written before the apply, so that a refusal there replaces this text and stays visible.
    status_text->setText(QStringLiteral("Shadow"), lumivex::kNormalTone);

    // Capturing by reference works because the builder is run before this call returns. With no
    // target chosen nothing is changed and the result is true.
    return lumivex::applyOnBothMembers(*this, PopDropShadow_ApplyList->selectedIndex(),
                                       [&](TargetLayer layer, const lumivex::MemberMeasure& m) -> rt::Filter {
                                           rt::DropShadowFilter f;
                                           f.angle = angle;
                                           f.color = colour;
                                           f.alpha = alpha;
                                           f.quality = 3;
                                           f.knockout = false;
                                           f.hideObject = false;
                                           // Text has a measure width of 0, so a per-mille
                                           // distance would vanish. A distance of 8 gives 4 pixels
                                           // on the document and, at scale 0.25, 1 on the preview.
                                           if (layer == TargetLayer::Text) {
                                               // On the text the distance slider sets distance and blur
                                               // together, the blur slider the strength.
                                               f.distance = f.blurX = f.blurY = m.pixels(distance / 2);
                                               // A blur of 0 gives strength 1, and the default 10
                                               // gives 2.
                                               f.strength = 1 + blur / 10;
                                               f.inner = false;
                                           } else {
                                               // Distance is per-mille of the member's width: 8 is
                                               // 16 on a 2000-wide document and 4 on a 500-wide
                                               // preview. Blur is in document pixels, so 10 becomes
                                               // 2.5 on that preview.
                                               f.distance = m.perMille(distance);
                                               f.blurX = f.blurY = m.pixels(blur);
                                               f.strength = 1;
                                               // Outer is this panel's fixed placement, so the
                                               // shadow is inner just where placementOn() forces
                                               // it: photo, texture and imported photo.
                                               f.inner = lumivex::placementOn(layer, rt::BevelType::Outer) ==
                                                         rt::BevelType::Inner;
                                           }
                                           return f;
                                       });
}

void Lumivex::PopDropShadowFilter_ColorOpen() {
    lumivex::openLayerFilterColours(
        *this, new DropShadowFilter_Color(this), {PopDropShadowFilter_color_A},
        [this](const rt::ModalResult& answer) { PopDropShadowFilter_ColorClose(answer); });
}

void Lumivex::PopDropShadowFilter_ColorClose(const rt::ModalResult& answer) {
    // The swatch list must match the one given at opening, since answer colours are matched to
    // swatches by position.
    lumivex::takeLayerFilterColours(answer, {PopDropShadowFilter_color_A},
                                    [this] { return DropShadowFilterFun(); });
}

void Lumivex::openShadowPanel() {
    status_text->setText(QStringLiteral("Shadow"));
    // Row 0 is "Select target", so the controls below stay off until
    // DropShadowFilterApplyListChange() accepts a layer.
    PopDropShadow_ApplyList->setSelectedIndex(0);
    // Unlike setControlsEnabled(), this loop does not skip null pointers, so the panel's controls
    // must be built before it is opened.
    for (QWidget* control : std::initializer_list<QWidget*>{
             PopDropShadowFilter_Distance, PopDropShadowFilter_blur, PopDropShadowFilter_Angle,
             PopDropShadowFilter_Alpha, PopDropShadowFilter_color_A})
        control->setEnabled(false);
}
