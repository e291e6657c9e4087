/*
 * Drives the VFX panel on an open photo and checks the layer it makes. The fixture opens the panel
 * before each case; choosing a preset or changing a control then builds a preview member from a
 * snapshot of the canvas, with the preset's filters in VFX_Small_myFilters. Done builds the
 * matching document member and VFX_Large_myFilters, while Undo removes both members. Several cases
 * reopen the panel, because a confirmed layer stays untouched until the first change after
 * reopening.
 */
#include "app/merge_close_fixture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"

#include <string>
#include <vector>

namespace {

using fixtures::OpenPhotoApp;
using rt::BlendMode;

// Indexes in the main effects list; selecting one opens that panel.
constexpr int kVfxEntry = 11;
constexpr int kBlurEntry = 5;
constexpr int kColourEntry = 6;
// Index of the VFX layer in the apply lists of the blur and colour panels.
constexpr int kVfxTarget = 4;
constexpr double kPreviewScale = 0.675; // 540 / 800

// Compared as a whole string, so line breaks and repeated spaces count.
const char* const kHint =
    "VFX Layer has been saved successfully.\r\nNow you can return to add more effects [ Bevel "
    ", Blur , Colors , Shadow , Stroke , Glow ,  Gradient  ] for VFX Layer";

// The kinds of a filter list, in order: b blur, m colour matrix, d displacement map.
std::string kinds(const rt::FilterList& filters) {
    // One letter per filter keeps the order visible, as in mdb against dmb; an unexpected type
    // shows as a question mark.
    std::string out;
    for (const rt::Filter& f : filters)
        out += f.is<rt::BlurFilter>()              ? 'b'
               : f.is<rt::ColorMatrixFilter>()     ? 'm'
               : f.is<rt::DisplacementMapFilter>() ? 'd'
                                                   : '?';
    return out;
}

// The 800 × 600 photo with the VFX panel open, as the effects list leaves it.
class VfxLayer : public testing::Test {
protected:
    // Must be declared before the reference below, which is bound to this object's app.
    OpenPhotoApp f;
    Lumivex& a = f.app();

    void SetUp() override { f.select("EffectsList", kVfxEntry); }

    std::vector<std::pair<std::string, std::string>> windows() { return fixtures::openWindows(f); }
    // Done, with the one-time hint closed so that the screen takes touches again.
    void done() {
        f.tap("PopVFX_Done");
        // After the first Done there is no hint any more and the loop has nothing to close.
        for (rt::ModalWindow* w : rt::ModalWindow::openWindows(f.host().stage()))
            EXPECT_TRUE(w->buttons().at(0)->userTap());
        f.host().settle();
    }
    // The captions change with the preset, since the same four sliders stand for different
    // amounts.
    std::vector<std::string> captions() {
        return {a.vfx_lb_x->text().toStdString(), a.vfx_lb_y->text().toStdString(),
                a.vfx_lb_Width->text().toStdString(), a.vfx_lb_High->text().toStdString()};
    }
};

TEST_F(VfxLayer, OpeningSetsItsStateAndBuildsNothing) {
    EXPECT_TRUE(a.PopVFX->isOpen());
    EXPECT_EQ(f.status(), "VFX Effects #666666");
    EXPECT_EQ(a.PopVFX_EffectsList->selectedIndex(), -1);
    // The eye slider starts at 65 and the other four at 0; a preset then sets all five.
    EXPECT_EQ(a.PopVFX_eye->value(), 65);
    for (rt::Slider* s : {a.PopVFX_X, a.PopVFX_Y, a.PopVFX_Width, a.PopVFX_High})
        EXPECT_EQ(s->value(), 0);
    EXPECT_FALSE(a.VFXInvert_Bitmap_Small);
    // The photo's bitmap is the one child, so opening added neither a layer nor a guide.
    EXPECT_EQ(a.Editdisplay->numChildren(), 1);
}

TEST_F(VfxLayer, ReopeningKeepsTheConfirmedLayerUntilTheFirstChange) {
    f.select("PopVFX_EffectsList", 4);
    f.select("PopVFX_Fade", 2);
    // 70 differs from the 50 that a preset choice sets, so a reset on reopening would be noticed.
    f.slide("PopVFX_FeedSlider", 70);
    done();
    // Holding both old members means a new one cannot reuse their address and pass for them.
    const auto small = a.VFXInvert_Bitmap_Small;
    const auto large = a.VFXInvert_Bitmap_Large;
    ASSERT_TRUE(large);
    f.select("EffectsList", kVfxEntry);
    EXPECT_EQ(a.VFXInvert_Bitmap_Small, small);
    EXPECT_EQ(a.VFXInvert_Bitmap_Large, large);
    EXPECT_EQ(a.PopVFX_Fade->selectedIndex(), 2); // the fade and its amount keep their last values
    EXPECT_EQ(a.PopVFX_FeedSlider->value(), 70);
    EXPECT_EQ(captions(), (std::vector<std::string>{"X", "Y", "Width", "High"}));

    // The first change, before any preset is chosen: a plain snapshot in the chosen blend, faded, and no
    // document member until the next Done.
    f.select("PopVFX_BlendMode", 12);
    ASSERT_TRUE(a.VFXInvert_Bitmap_Small);
    EXPECT_NE(a.VFXInvert_Bitmap_Small, small);
    EXPECT_FALSE(a.VFXInvert_Bitmap_Large);
    EXPECT_EQ(a.VFXInvert_Bitmap_Small->blendMode(), BlendMode::Screen);
    EXPECT_TRUE(a.VFX_Small_myFilters.empty());
    // Near the right edge of the 540-wide preview the kept fade leaves almost no alpha, which
    // proves it was applied to the new snapshot.
    EXPECT_LT(a.VFXInvert_Bitmap_Small->bitmapData()->getPixel32(535, 200) >> 24, 20u);
    // The exact list shows that the earlier member was taken off the canvas, not just covered.
    EXPECT_EQ(a.Editdisplay->children(),
              (std::vector<rt::DisplayObject::Ptr>{a.EditdisplayBitmap, a.VFXInvert_Bitmap_Small}));
}

// What a preset must leave in the panel and in the filters of both passes.
struct PresetCase {
    int preset;
    std::vector<double> sliders; // eye, X, Y, Width, High
    std::vector<std::string> captions;
    // Both the list index and the numeric value of the BlendMode, which is why the case can cast
    // it.
    int blend;
    bool blendEnabled;
    std::string previewKinds;
    // Kept apart from the preview's order because preset 6 builds mdb there and dmb here.
    std::string documentKinds;
    // Whether the preset puts ShapeArea on the preview canvas.
    bool guide;
};

class VfxPresetChoice : public VfxLayer, public testing::WithParamInterface<PresetCase> {};

TEST_P(VfxPresetChoice, SetsItsDefaultsAndBuildsItsFiltersInBothPasses) {
    const PresetCase& c = GetParam();
    f.select("PopVFX_Fade", 3); // the choice resets the fade
    f.select("PopVFX_EffectsList", c.preset);

    EXPECT_EQ((std::vector<double>{a.PopVFX_eye->value(), a.PopVFX_X->value(), a.PopVFX_Y->value(),
                                   a.PopVFX_Width->value(), a.PopVFX_High->value()}),
              c.sliders);
    EXPECT_EQ(captions(), c.captions);
    EXPECT_EQ(a.PopVFX_BlendMode->selectedIndex(), c.blend);
    EXPECT_EQ(a.PopVFX_BlendMode->isEnabled(), c.blendEnabled);
    EXPECT_EQ(a.PopVFX_Fade->selectedIndex(), 0);
    EXPECT_EQ(a.PopVFX_FeedSlider->value(), 50);
    // The amount has no use without a fade, so resetting the fade to 0 also disables its slider.
    EXPECT_FALSE(a.PopVFX_FeedSlider->isEnabled());

    ASSERT_TRUE(a.VFXInvert_Bitmap_Small);
    // A choice builds the preview alone; the document member waits for Done.
    EXPECT_FALSE(a.VFXInvert_Bitmap_Large);
    EXPECT_EQ(kinds(a.VFX_Small_myFilters), c.previewKinds);
    // The stored list and the filters on the member are checked separately, as one could change
    // without the other.
    EXPECT_EQ(kinds(a.VFXInvert_Bitmap_Small->filters()), c.previewKinds);
    EXPECT_EQ(a.VFXInvert_Bitmap_Small->blendMode(), static_cast<BlendMode>(c.blend));
    EXPECT_EQ(bool(a.ShapeArea), c.guide);
    if (c.guide) {
        // The guide must lie on top of the new layer to be seen.
        EXPECT_EQ(a.Editdisplay->children().back(), a.ShapeArea);
        EXPECT_TRUE(a.ShapeArea->screenOnly());
    }

    done();
    ASSERT_TRUE(a.VFXInvert_Bitmap_Large);
    EXPECT_EQ(kinds(a.VFX_Large_myFilters), c.documentKinds);
    EXPECT_EQ(kinds(a.VFXInvert_Bitmap_Large->filters()), c.documentKinds);
    EXPECT_EQ(kinds(a.VFX_Small_myFilters), c.previewKinds);
    EXPECT_EQ(a.VFXInvert_Bitmap_Large->blendMode(), static_cast<BlendMode>(c.blend));
    // The document pass takes its snapshot at the full 800 pixels, not the preview's 540.
    EXPECT_EQ(a.VFXInvert_Bitmap_Large->bitmapData()->width(), 800);
    EXPECT_EQ(a.MainSprite->children().back(), a.VFXInvert_Bitmap_Large);
    EXPECT_FALSE(a.ShapeArea);
    // With the guide gone, the layer itself is on top again.
    EXPECT_EQ(a.Editdisplay->children().back(), a.VFXInvert_Bitmap_Small);
}

const std::vector<std::string> kArea{"X", "Y", "Width", "High"};
const std::vector<std::string> kWarp{"X", "Y", "Size", "Blur"};

// Presets 1, 2 and 3 use no filter. Presets 2, 3 and 10 to 14 show a guide, and preset 2 alone
// locks the blend list.
INSTANTIATE_TEST_SUITE_P(
    Presets, VfxPresetChoice,
    testing::Values(
        PresetCase{0, {0, 30, 100, 50, 100}, {"Size", "Fade", "Blur", "Opacity"}, 0, true, "mb", "mb", false},
        PresetCase{1, {10, 100, 50, 0, 100}, {"Size", "Fade", "Rotation", "Opacity"}, 0, true, "", "", false},
        PresetCase{2, {82, 0, 30, 100, 50}, kArea, 0, false, "", "", true},
        PresetCase{3, {100, 0, 0, 100, 100}, kArea, 0, true, "", "", true},
        PresetCase{4, {50, 32, 32, 32, 32}, kArea, 0, true, "m", "m", false},
        PresetCase{5, {10, 100, 50, 0, 100}, {"Size", "Fade", "Blur", "Opacity"}, 10, true, "b", "b", false},
        PresetCase{6, {0, 5, 30, 0, 100}, {"X", "Y", "Blur", "Opacity"}, 11, true, "mdb", "dmb", false},
        PresetCase{7, {0, 0, 100, 36, 5}, {"X", "Y", "Style", "Soft"}, 0, true, "d", "d", false},
        PresetCase{8, {100, 0, 0, 100, 100}, {"X", "Y", "Fade", "Opacity"}, 0, true, "d", "d", false},
        PresetCase{9, {80, 0, 70, 80, 50}, {"X", "Y", "Fade", "Opacity"}, 0, true, "d", "d", false},
        PresetCase{10, {54, 25, 25, 38, 0}, kWarp, 0, true, "d", "d", true},
        PresetCase{11, {50, 12, 12, 70, 20}, kWarp, 0, true, "d", "d", true},
        PresetCase{12, {80, 0, 0, 100, 0}, kWarp, 0, true, "d", "d", true},
        PresetCase{13, {50, 25, 25, 50, 0}, kWarp, 0, true, "d", "d", true},
        PresetCase{14, {50, 25, 25, 50, 0}, {"X", "Y", "Size", "Fade"}, 0, true, "d", "d", true},
        PresetCase{15, {0, 0, 100, 10, 50}, {"X", "Y", "SoftX", "SoftY"}, 0, true, "d", "d", false}),
    [](const testing::TestParamInfo<PresetCase>& info) {
        return "Preset" + std::to_string(info.param.preset);
    });

TEST_F(VfxLayer, TheDocumentPassUsesThePreviewPassAdjustmentsAndUnscaledPixelAmounts) {
    f.select("PopVFX_EffectsList", 10);
    f.slide("PopVFX_eye", 60);
    done();
    const auto* small = a.VFX_Small_myFilters.at(0).as<rt::DisplacementMapFilter>();
    const auto* large = a.VFX_Large_myFilters.at(0).as<rt::DisplacementMapFilter>();
    // The amount is a percentage of each canvas's own width: one percent is 5.4 pixels of 540 and
    // 8 of 800. The factor 30 is the same in both passes.
    EXPECT_DOUBLE_EQ(small->scaleX, 30 * 5.4);
    EXPECT_DOUBLE_EQ(large->scaleX, 30 * 8.0);

    f.select("EffectsList", kVfxEntry);
    f.select("PopVFX_EffectsList", 0);
    f.slide("PopVFX_Width", 40);
    done();
    // The blur is half the slider, so 40 gives 20 on the document and 13.5 on the preview. It is
    // at index 1, after the colour matrix.
    EXPECT_DOUBLE_EQ(a.VFX_Small_myFilters.at(1).as<rt::BlurFilter>()->blurX, 20 * kPreviewScale);
    EXPECT_DOUBLE_EQ(a.VFX_Large_myFilters.at(1).as<rt::BlurFilter>()->blurX, 20);

    f.select("EffectsList", kVfxEntry);
    f.select("PopVFX_EffectsList", 14);
    done();
    // w′ = 51 in both passes: r = ⌊51 × 7 / 2⌋ on the document, ⌊51 × 4.725 / 2⌋ on the preview.
    EXPECT_EQ(a.VFX_Large_myFilters.at(0).as<rt::DisplacementMapFilter>()->mapBitmap->width(), 356);
    // The map is two radii wide: 178 gives 356 and 120 gives 240.
    EXPECT_EQ(a.VFX_Small_myFilters.at(0).as<rt::DisplacementMapFilter>()->mapBitmap->width(), 240);
}

TEST_F(VfxLayer, FilterPanelsReplaceThePresetsOwnFiltersUntilTheNextBuild) {
    f.select("PopVFX_EffectsList", 0);
    done();
    f.select("EffectsList", kBlurEntry);
    f.select("BlurFilter_ApplyList", kVfxTarget);
    f.slide("BlurXSlider", 12);
    EXPECT_EQ(kinds(a.VFX_Large_myFilters), "mb");
    // The panel's 12 takes the place of the preset's 25, and the list does not grow.
    EXPECT_DOUBLE_EQ(a.VFX_Large_myFilters.at(1).as<rt::BlurFilter>()->blurX, 12);
    EXPECT_EQ(kinds(a.VFXInvert_Bitmap_Large->filters()), "mb");
    f.tap("PopBlurFilter_Done");

    f.select("EffectsList", kColourEntry);
    f.select("ColorMatrix_ApplyList", kVfxTarget);
    f.select("List_EffectsColorMatrixFilter", 2);
    // The preset's matrix is gone and the new one stands after the blur, so the order has changed
    // from mb.
    EXPECT_EQ(kinds(a.VFX_Large_myFilters), "bm");
    f.tap("PopColorMatrixFilter_Done");

    // A rebuild starts the lists anew with the preset's own filters.
    f.select("EffectsList", kVfxEntry);
    f.select("PopVFX_EffectsList", 0);
    EXPECT_EQ(kinds(a.VFX_Small_myFilters), "mb");
    EXPECT_DOUBLE_EQ(a.VFX_Small_myFilters.at(1).as<rt::BlurFilter>()->blurX, 25 * kPreviewScale);
    // The document list is emptied by the new choice and is filled again by the next Done.
    EXPECT_TRUE(a.VFX_Large_myFilters.empty());
    // Right after opening again the preset list stands at none: a change builds a plain snapshot.
    f.tap("PopVFX_Done");
    f.host().settle();
    f.select("EffectsList", kVfxEntry);
    f.slide("PopVFX_Width", 20);
    EXPECT_TRUE(a.VFX_Small_myFilters.empty());
}

TEST_F(VfxLayer, TheSnapshotHoldsTheOtherLayersButNeverTheEarlierMemberOrTheGuide) {
    f.select("PopVFX_EffectsList", 4); // brightens the area through its filter
    const rt::PixelBuffer& first = *a.VFXInvert_Bitmap_Small->bitmapData();
    const QPoint inside(270, 200);
    // The filter sits on the member and not in its pixels, so the snapshot still equals the photo
    // here.
    EXPECT_EQ(first.getPixel32(inside.x(), inside.y()),
              a.EditdisplayBitmap->bitmapData()->getPixel32(inside.x(), inside.y()));
    f.slide("PopVFX_eye", 80);
    // Had the earlier member been in this second snapshot, its brightening would be baked in and
    // the pixels would differ.
    EXPECT_EQ(a.VFXInvert_Bitmap_Small->bitmapData()->getPixel32(inside.x(), inside.y()),
              a.EditdisplayBitmap->bitmapData()->getPixel32(inside.x(), inside.y()));

    // A guide on the canvas is never drawn into the next snapshot; the red outline stays off it.
    f.select("PopVFX_EffectsList", 3);
    ASSERT_TRUE(a.ShapeArea);
    auto drawn = rt::PixelBuffer::create(540, 405, rt::kOpaqueWhite);
    rt::renderToBuffer(*a.Editdisplay, *drawn);
    auto without = rt::PixelBuffer::create(540, 405, rt::kOpaqueWhite);
    // Drawing once with the guide and once with it hidden must give equal pixels, since a
    // screen-only object is left out of a buffer.
    a.ShapeArea->setVisible(false);
    rt::renderToBuffer(*a.Editdisplay, *without);
    EXPECT_EQ(drawn->getPixels(drawn->rect()), without->getPixels(without->rect()));
}

TEST_F(VfxLayer, DoneWithNoPresetConfirmsAPlainSnapshotAndHintsOnlyOnce) {
    // Any control change builds a layer, even with no preset selected.
    f.slide("PopVFX_X", 10);
    // Tapped directly, because the done() helper would close the hint before it can be read.
    f.tap("PopVFX_Done");
    EXPECT_FALSE(a.PopVFX->isOpen());
    EXPECT_EQ(windows(), (std::vector<std::pair<std::string, std::string>>{{"MsgBox", kHint}}));
    EXPECT_TRUE(a.markerFileExists(QStringLiteral("vfx_help")));
    for (const auto& m : {a.VFXInvert_Bitmap_Small, a.VFXInvert_Bitmap_Large}) {
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->filters().empty());
        EXPECT_EQ(m->blendMode(), BlendMode::Normal);
    }
    // The document member holds the photo's own pixel, so the snapshot was taken without any
    // change.
    EXPECT_EQ(a.VFXInvert_Bitmap_Large->bitmapData()->getPixel32(400, 300),
              a.MainSpriteBitmap->bitmapData()->getPixel32(400, 300));
    for (rt::ModalWindow* w : rt::ModalWindow::openWindows(f.host().stage()))
        EXPECT_TRUE(w->buttons().at(0)->userTap());
    f.host().settle();

    f.select("EffectsList", kVfxEntry);
    // The marker written by the first Done keeps the hint from opening again.
    f.tap("PopVFX_Done");
    EXPECT_TRUE(windows().empty());
}

TEST_F(VfxLayer, UndoRemovesTheLayerAndGuideAndKeepsTheListsAndTheTone) {
    f.select("PopVFX_EffectsList", 0);
    done();
    f.select("EffectsList", kVfxEntry);
    // Leaves a new, unconfirmed layer with a guide in place of the confirmed one, so Undo has all
    // of these to clear.
    f.select("PopVFX_EffectsList", 2);
    ASSERT_TRUE(a.ShapeArea);
    // A colour set by hand shows that Undo resets the status text but not its colour.
    a.status_text->setColor(QColor(0xff6666));
    // A copy, not a reference, so it still has the old count if Undo were to empty the list.
    const rt::FilterList kept = a.VFX_Small_myFilters;
    f.tap("PopVFX_Undo");
    EXPECT_FALSE(a.VFXInvert_Bitmap_Small);
    EXPECT_FALSE(a.VFXInvert_Bitmap_Large);
    EXPECT_FALSE(a.ShapeArea);
    EXPECT_FALSE(a.PopVFX->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #ff6666");
    EXPECT_EQ(a.VFX_Small_myFilters.size(), kept.size());
    EXPECT_EQ(a.Editdisplay->children(), (std::vector<rt::DisplayObject::Ptr>{a.EditdisplayBitmap}));

    f.select("EffectsList", kVfxEntry);
    f.tap("PopVFX_Undo"); // with no layer it only closes the panel
    EXPECT_FALSE(a.PopVFX->isOpen());
}

TEST_F(VfxLayer, TheFadeAmountFollowsTheFadeChoiceAndTheFadeMasksBothMembersOnce) {
    // The preset goes first, since choosing one sets the fade back to 0.
    f.select("PopVFX_EffectsList", 13);
    f.select("PopVFX_Fade", 1);
    EXPECT_TRUE(a.PopVFX_FeedSlider->isEnabled());
    f.slide("PopVFX_FeedSlider", 0);
    done();
    // Fade 1 at amount 0 keeps its centre opaque; the clearing rectangle empties all outside the square
    // of 51 % of the width at (25 %, 25 %).
    for (const auto& [member, px] :
         {std::pair{a.VFXInvert_Bitmap_Small, 5.4}, std::pair{a.VFXInvert_Bitmap_Large, 8.0}}) {
        // px is one percent of the member's width. The square spans 25 % to 76 %, so the point at
        // 2 % lies before it and the one near the far corner beyond it; both must be clear in both
        // members.
        const rt::PixelBuffer& p = *member->bitmapData();
        EXPECT_EQ(p.getPixel32(static_cast<int>(px * 2), static_cast<int>(px * 2)) >> 24, 0u);
        EXPECT_EQ(p.getPixel32(p.width() - 2, p.height() - 2) >> 24, 0u);
    }
    f.select("EffectsList", kVfxEntry);
    f.select("PopVFX_Fade", 0);
    // Going back to fade 0 disables the amount slider without a preset choice being involved.
    EXPECT_FALSE(a.PopVFX_FeedSlider->isEnabled());
}

} // namespace
