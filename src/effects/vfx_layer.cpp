/*
 * Applies a VFX preset by laying a processed snapshot of the canvas on top of it. Each change of a
 * control throws away the old members and rebuilds from a new snapshot: the preset reworks the
 * pixels, the member gets its filters, alpha, matrix and blend, and the fade comes last. Ordinary
 * changes build only the preview member on Editdisplay; Done also builds the full-size one on
 * MainSprite. The panel's controls are the state that passes between the methods, and `vfxMaps_`
 * is shared by both passes.
 */
#include "effects/vfx_layer.h"

#include "effects/base_difference_map.h"
#include "filters/layer_table.h"
#include "runtime/display/Renderer.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

namespace {

using lumivex::kNormalTone;

// Every index of the blend list maps, in `BlendModeArray` order; anything else is NORMAL.
rt::BlendMode vfxBlendMode(int index) {
    // The cast needs the list's order to match the enum's values; −1, nothing selected, must not
    // reach it.
    if (index < 0 || index >= rt::kBlendModeCount) return rt::BlendMode::Normal;
    return static_cast<rt::BlendMode>(index);
}

// A new member on top of the canvas holding a snapshot of everything the canvas shows now, on white.
std::shared_ptr<rt::Bitmap> snapshotMember(rt::Canvas& canvas) {
    auto pixels = rt::PixelBuffer::create(canvas.canvasWidth(), canvas.canvasHeight(), rt::kOpaqueWhite);
    // Rendered before the member joins the canvas, so the snapshot cannot contain itself.
    rt::renderToBuffer(canvas, *pixels);
    pixels->touch();
    auto member = rt::Bitmap::create(pixels);
    canvas.addChild(member);
    return member;
}

} // namespace

// Loads a picture on first request and keeps whatever the load returned under its name, so later
// calls don't load again. The map keeps ownership; callers must not delete the result.
const rt::PixelBuffer* Lumivex::builtInPicture(const QString& name) {
    auto found = builtInPictures_.find(name);
    if (found == builtInPictures_.end())
        found = builtInPictures_
                    .emplace(name, lumivex::loadDisplacementPicture(services.storage->installFolder(), name))
                    .first;
    return found->second.get();
}

void Lumivex::openVFXPanel() {
    PopVFX_EffectsList->setSelectedIndex(-1);
    PopVFX_eye->setValue(65);
    for (rt::Slider* slider : {PopVFX_X, PopVFX_Y, PopVFX_Width, PopVFX_High})
        slider->setValue(0);
    status_text->setText(QStringLiteral("VFX Effects"), kNormalTone);
}

// Puts every control into its plain state first, then lets the preset's defaults overwrite it. An
// index without defaults leaves the five sliders as they were, with plain captions and the blend
// list disabled.
bool Lumivex::VFX_Effectschange() {
    PopVFX_Fade->setSelectedIndex(0);
    PopVFX_FeedSlider->setValue(50);
    const std::array<rt::Label*, 4> captions{vfx_lb_x, vfx_lb_y, vfx_lb_Width, vfx_lb_High};
    const std::array<const char*, 4> plain{"X", "Y", "Width", "High"};
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i]->setText(QString::fromUtf8(plain[i]));
    PopVFX_BlendMode->setSelectedIndex(0);
    PopVFX_BlendMode->setEnabled(false);
    if (const lumivex::VfxDefaults* d = lumivex::vfxDefaults(PopVFX_EffectsList->selectedIndex())) {
        PopVFX_eye->setValue(d->eye);
        PopVFX_X->setValue(d->x);
        PopVFX_Y->setValue(d->y);
        PopVFX_Width->setValue(d->width);
        PopVFX_High->setValue(d->high);
        for (std::size_t i = 0; i < captions.size(); ++i)
            captions[i]->setText(QString::fromUtf8(d->captions[i]));
        PopVFX_BlendMode->setSelectedIndex(d->blend);
        PopVFX_BlendMode->setEnabled(d->blendEnabled);
    }
    // Comes last because the build reads the controls set above.
    PopVFX_valueChange(false);
    return true;
}

// Returns true only when the document member was built too.
bool Lumivex::PopVFX_valueChange(bool alsoLarge) {
    // The old members and guide must go before the new snapshot, which takes in all that the
    // canvas shows; otherwise each change would be applied on top of the previous result. The
    // document member goes even in a preview build, so it exists only after a build with
    // `alsoLarge`.
    freeMember(VFXInvert_Bitmap_Small);
    freeMember(VFXInvert_Bitmap_Large);
    removeShapeArea();
    // Index 0 is no fade, for which `VFXListFadeCh` never reads the amount.
    PopVFX_FeedSlider->setEnabled(PopVFX_Fade->selectedIndex() != 0);
    // The panel only opens over a photo; without canvases there is nothing to build on.
    if (!Editdisplay || !MainSprite) return false;

    const double s = lumivex::previewScale(*this);
    const int preset = PopVFX_EffectsList->selectedIndex();
    const lumivex::VfxValues read{PopVFX_eye->value(), PopVFX_X->value(), PopVFX_Y->value(),
                                  PopVFX_Width->value(), PopVFX_High->value()};
    // Adjusted once, and both passes use the same values; the fade reads the sliders again without
    // the adjustment.
    const lumivex::VfxValues values = lumivex::vfxAdjusted(preset, read);
    lumivex::VfxPictures pictures;
    if (const char* effect = lumivex::vfxEffectPicture(preset)) {
        pictures.base = builtInPicture(QStringLiteral("base"));
        pictures.effect = builtInPicture(QString::fromUtf8(effect));
    }

    VFXInvert_Bitmap_Small = snapshotMember(*Editdisplay);
    VFX_Small_myFilters = {};
    VFX_Large_myFilters = {};
    const rt::BlendMode b = vfxBlendMode(PopVFX_BlendMode->selectedIndex());

    // Shared by both passes. The filters are also kept in the app's own list, and a preset without
    // a matrix leaves the member's as it is.
    const auto dress = [&](rt::Bitmap& member, rt::FilterList& list, const lumivex::VfxOutcome& look) {
        list = look.filters;
        member.setFilters(list);
        member.setAlpha(look.alpha);
        if (look.matrix) member.setMatrix(*look.matrix);
        member.setBlendMode(b);
    };

    const lumivex::VfxOutcome preview = lumivex::runVfxPreset(
        preset, values, lumivex::VfxPass{*VFXInvert_Bitmap_Small->bitmapData(), s, true, &vfxMaps_},
        pictures);
    VFXInvert_Bitmap_Small->bitmapData()->touch();
    // Added after the snapshot, so the outline lies above the member and never becomes part of its
    // pixels.
    if (preview.guide) {
        ShapeArea = rt::Shape::create();
        ShapeArea->setScreenOnly(true);
        ShapeArea->graphics() = preview.guide->drawing;
        ShapeArea->setPosition(preview.guide->at.x(), preview.guide->at.y());
        Editdisplay->addChild(ShapeArea);
    }
    dress(*VFXInvert_Bitmap_Small, VFX_Small_myFilters, preview);
    if (!alsoLarge) {
        VFXListFadeCh(false);
        return false;
    }

    // The document pass repeats the preset on a snapshot of MainSprite at scale 1 and without a
    // guide, rather than enlarging the preview.
    VFXInvert_Bitmap_Large = snapshotMember(*MainSprite);
    const lumivex::VfxOutcome document = lumivex::runVfxPreset(
        preset, values, lumivex::VfxPass{*VFXInvert_Bitmap_Large->bitmapData(), 1.0, false, &vfxMaps_},
        pictures);
    VFXInvert_Bitmap_Large->bitmapData()->touch();
    dress(*VFXInvert_Bitmap_Large, VFX_Large_myFilters, document);
    VFXListFadeCh(true);
    return true;
}

// Fades the current members' pixels in place and keeps no copy, so switching to another fade needs
// new snapshots from `PopVFX_valueChange`.
bool Lumivex::VFXListFadeCh(bool alsoLarge) {
    const int mask = PopVFX_Fade->selectedIndex();
    if (mask == 0) return false;
    const int preset = PopVFX_EffectsList->selectedIndex();
    const double v = PopVFX_FeedSlider->value();
    const lumivex::VfxValues read{PopVFX_eye->value(), PopVFX_X->value(), PopVFX_Y->value(),
                                  PopVFX_Width->value(), PopVFX_High->value()};
    const auto fade = [&](const std::shared_ptr<rt::Bitmap>& member) {
        if (!member || !member->bitmapData()) return;
        rt::PixelBuffer& pixels = *member->bitmapData();
        // The area is worked out from each member's own pixel size, so the same percentages cover
        // the same part of both. For preset 2, X = 10 and Width = 50 on an 800 px wide member give
        // a left edge of 80 and a width of 400.
        lumivex::drawVfxFade(pixels, mask, v,
                             lumivex::vfxFadeArea(preset, read, pixels.width(), pixels.height()));
    };
    fade(VFXInvert_Bitmap_Small);
    if (!alsoLarge) return false;
    fade(VFXInvert_Bitmap_Large);
    return true;
}

void Lumivex::SetVFXDone() {
    PopVFX_valueChange(true);
    PopVFX->setOpen(false);
    status_text->setText(lumivex::kIdleStatus);
    // The rebuild above may have added a new guide, which must not stay on the canvas once the
    // panel is closed.
    removeShapeArea();
    HelpMesg(1);
}
