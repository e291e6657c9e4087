/*
 * Builds the HDR effect as two stacked bitmaps over one snapshot of a canvas. The panel's controls
 * are the input: HDR_Effectschange loads a preset's defaults into them, and PopHDR_valueChange
 * frees the old members, builds new ones from the current positions and ends with the fade in
 * HDRListFadeCh. Ordinary changes build the preview pair only; PopHDRDone asks for the full-size
 * pair as well.
 */
#include "effects/hdr_layer.h"

#include "effects/fade_masks.h"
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

// A fresh picture of everything the canvas shows now, on opaque white.
rt::PixelBuffer::Ptr snapshot(const rt::Canvas& canvas) {
    // The opaque white ground means that places where the canvas draws nothing still hold solid
    // pixels.
    auto pixels = rt::PixelBuffer::create(canvas.canvasWidth(), canvas.canvasHeight(), rt::kOpaqueWhite);
    rt::renderToBuffer(canvas, *pixels);
    pixels->touch();
    return pixels;
}

void dress(rt::Bitmap& member, const lumivex::HdrMemberLook& look) {
    member.setFilters(look.filters);
    member.setBlendMode(look.blend);
}

// Both members of one size over one shared snapshot, lower first, above everything in the canvas.
void addPair(rt::Canvas& canvas, std::shared_ptr<rt::Bitmap>& lower, std::shared_ptr<rt::Bitmap>& top,
             double lowerAlpha, double topAlpha, const lumivex::HdrLook& look) {
    // The snapshot comes before either addChild, so neither member appears in its own picture.
    rt::PixelBuffer::Ptr pixels = snapshot(canvas);
    lower = rt::Bitmap::create(pixels);
    top = rt::Bitmap::create(pixels);
    canvas.addChild(lower);
    canvas.addChild(top);
    lower->setAlpha(lowerAlpha);
    top->setAlpha(topAlpha);
    dress(*lower, look.lower);
    dress(*top, look.top);
}

} // namespace

void Lumivex::openHDRPanel() {
    // No preset and no fade, with the sliders where a default HdrDefaults would put them.
    PopHDR_EffectsList->setSelectedIndex(-1);
    PopHDR_Fade->setSelectedIndex(0);
    PopHDR_Blur->setValue(50);
    PopHDR_Contrast->setValue(0);
    PopHDR_Brightness->setValue(20);
    status_text->setText(QStringLiteral("HDR Effects"), kNormalTone);
}

bool Lumivex::HDR_Effectschange() {
    PopHDR_Fade->setSelectedIndex(0);
    PopHDR_FeedSlider->setEnabled(false);
    PopHDR_FeedSlider->setValue(0);
    PopHDR_AlphaA->setValue(100);
    PopHDR_AlphaB->setValue(100);
    const lumivex::HdrDefaults d = lumivex::hdrDefaults(PopHDR_EffectsList->selectedIndex());
    // The range goes in before the value, because the new brightness may lie outside the range the
    // previous preset left.
    PopHDR_Brightness->setRange(d.brightnessMin, d.brightnessMax);
    PopHDR_Brightness->setStepSize(1);
    PopHDR_Brightness->setValue(d.brightness);
    PopHDR_Blur->setValue(d.blur);
    PopHDR_Contrast->setValue(d.contrast);
    // One rebuild once every control is in place, so it never reads a mix of two presets.
    PopHDR_valueChange(false);
    return true;
}

bool Lumivex::PopHDR_valueChange(bool alsoLarge) {
    const double s = lumivex::previewScale(*this);
    const int preset = PopHDR_EffectsList->selectedIndex();
    const lumivex::HdrValues values = lumivex::hdrValues(preset, PopHDR_Brightness->value(),
                                                         PopHDR_Contrast->value(), PopHDR_Blur->value());
    PopHDR_FeedSlider->setEnabled(PopHDR_Fade->selectedIndex() != 0);

    // The old members go before the snapshots, so no snapshot holds them.
    for (std::shared_ptr<rt::Bitmap>* member :
         {&hdr_Bitmap_Small, &hdr_Bitmap_Large, &hdrInvert_Bitmap_Small, &hdrInvert_Bitmap_Large})
        freeMember(*member);
    // The panel only opens over a photo; without canvases there is nothing to build on.
    if (!Editdisplay) return false;

    // The sliders hold percentages: 40 becomes an alpha of 0.4. AlphaA drives the top member,
    // AlphaB the lower one.
    const double topAlpha = PopHDR_AlphaA->value() / 100;
    const double lowerAlpha = PopHDR_AlphaB->value() / 100;
    // The blur shrinks with the preview: at a scale of 0.25 a blur of 20 is applied as 5, while
    // the full-size pair uses 1.0.
    addPair(*Editdisplay, hdrInvert_Bitmap_Small, hdr_Bitmap_Small, lowerAlpha, topAlpha,
            lumivex::hdrLook(preset, values, s));
    if (!alsoLarge || !MainSprite) {
        HDRListFadeCh(false);
        return false;
    }
    addPair(*MainSprite, hdrInvert_Bitmap_Large, hdr_Bitmap_Large, lowerAlpha, topAlpha,
            lumivex::hdrLook(preset, values, 1.0));
    HDRListFadeCh(true);
    return true;
}

// Changes the pixels themselves, so it must run once per fresh snapshot; a further call would
// deepen the fade. Where the mask's alpha is 0.5, the two passes over the shared buffer leave
// 0.25.
bool Lumivex::HDRListFadeCh(bool alsoLarge) {
    const int mask = PopHDR_Fade->selectedIndex();
    const double amount = PopHDR_FeedSlider->value();
    if (mask == 0) return false;
    // Each member of a size is masked, and both show one buffer, so that buffer takes the mask twice.
    lumivex::drawFadeMask(hdr_Bitmap_Small.get(), mask, amount);
    lumivex::drawFadeMask(hdrInvert_Bitmap_Small.get(), mask, amount);
    if (!alsoLarge) return false;
    lumivex::drawFadeMask(hdr_Bitmap_Large.get(), mask, amount);
    lumivex::drawFadeMask(hdrInvert_Bitmap_Large.get(), mask, amount);
    return true;
}

void Lumivex::PopHDRDone() {
    // Must run before the panel closes the job: until this call the large members are empty, since
    // each preview rebuild frees them.
    PopHDR_valueChange(true);
    PopHDR->setOpen(false);
    status_text->setText(lumivex::kIdleStatus, kNormalTone);
    HelpMesg(5);
}
