/*
 * Drives the HDR panel in a running app and checks the layer it builds over a photo. The layer is
 * a pair of bitmaps, hdrInvert below hdr, once in Editdisplay at preview size and once in
 * MainSprite at full size. A preset or a changed control rebuilds the small pair and drops the
 * large one, Done makes both, and Undo removes all four. The two bitmaps of a size share one pixel
 * buffer and differ in filters, blend mode and alpha.
 */
#include "app/merge_close_fixture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"

#include <QDir>

namespace {

using fixtures::OpenPhotoApp;
using rt::BlendMode;

// Position in EffectsList of the entry that opens the HDR panel.
constexpr int kHdrEntry = 16;
// Preview size over full size: 800 × 600 becomes 540 × 405.
constexpr double kPreviewScale = 0.675; // 540 / 800

// The 800 × 600 photo with the HDR panel open, as the effects list leaves it.
class HdrLayer : public testing::Test {
protected:
    OpenPhotoApp f;
    // Must stay below `f`: members are initialised in order of declaration, and this refers to the
    // app that `f` holds.
    Lumivex& a = f.app();

    void SetUp() override { f.select("EffectsList", kHdrEntry); }

    // Lists the children from bottom to top. It also turns the bitmap pointers into display object
    // pointers, so that the result compares directly with children().
    std::vector<rt::DisplayObject::Ptr>
    expectedChildren(const rt::Bitmap::Ptr& photo, const rt::Bitmap::Ptr& lower, const rt::Bitmap::Ptr& top) {
        return {photo, lower, top};
    }
    bool hintShown() {
        for (const auto& [type, text] : fixtures::openWindows(f))
            if (text == "Recommend that [ HDR Effects ] be the last step before saving photo.") return true;
        return false;
    }
    // Done, with the one-time hint closed so that the panel takes touches again.
    void done() {
        f.tap("PopHDR_Done");
        // After the first Done there is no hint to close, and the loop does nothing.
        for (rt::ModalWindow* w : rt::ModalWindow::openWindows(f.host().stage()))
            EXPECT_TRUE(w->buttons().at(0)->userTap());
        f.host().settle();
    }
    // Reads the stored pixels, where a fade mask leaves its mark; the member's own alpha() and
    // filters do not show here.
    static int alphaAt(const rt::Bitmap::Ptr& member, int x, int y) {
        return static_cast<int>(member->bitmapData()->getPixel32(x, y) >> 24);
    }
};

TEST_F(HdrLayer, OpeningResetsTheControlsAndBuildsNothing) {
    EXPECT_TRUE(a.PopHDR->isOpen());
    EXPECT_EQ(f.status(), "HDR Effects #666666");
    EXPECT_EQ(a.PopHDR_EffectsList->selectedIndex(), -1);
    EXPECT_EQ(a.PopHDR_Fade->selectedIndex(), 0);
    EXPECT_EQ(a.PopHDR_Blur->value(), 50);
    EXPECT_EQ(a.PopHDR_Contrast->value(), 0);
    EXPECT_EQ(a.PopHDR_Brightness->value(), 20);
    EXPECT_FALSE(a.PopHDR_FeedSlider->isEnabled());
    // Opening alone makes no bitmap; the photo stays the only child until a control changes or
    // Done is tapped.
    EXPECT_FALSE(a.hdr_Bitmap_Small);
    EXPECT_EQ(a.Editdisplay->numChildren(), 1);
}

TEST_F(HdrLayer, DoneWithNoPresetLaysTwoPlainCopiesInBothCanvasesAndHintsOnce) {
    f.slide("PopHDR_AlphaA", 60);
    f.slide("PopHDR_AlphaB", 30);
    f.tap("PopHDR_Done");

    EXPECT_FALSE(a.PopHDR->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_TRUE(hintShown());
    EXPECT_TRUE(a.markerFileExists(QStringLiteral("hdr_help")));
    EXPECT_EQ(a.Editdisplay->children(),
              expectedChildren(a.EditdisplayBitmap, a.hdrInvert_Bitmap_Small, a.hdr_Bitmap_Small));
    EXPECT_EQ(a.MainSprite->children(),
              expectedChildren(a.MainSpriteBitmap, a.hdrInvert_Bitmap_Large, a.hdr_Bitmap_Large));
    // Compares pointers, not pixels: both bitmaps of a size must hold the very same buffer.
    EXPECT_EQ(a.hdr_Bitmap_Small->bitmapData(), a.hdrInvert_Bitmap_Small->bitmapData());
    EXPECT_EQ(a.hdr_Bitmap_Large->bitmapData(), a.hdrInvert_Bitmap_Large->bitmapData());
    EXPECT_EQ(a.hdr_Bitmap_Small->bitmapData()->width(), 540);
    EXPECT_EQ(a.hdr_Bitmap_Large->bitmapData()->width(), 800);
    for (const auto& m :
         {a.hdr_Bitmap_Small, a.hdrInvert_Bitmap_Small, a.hdr_Bitmap_Large, a.hdrInvert_Bitmap_Large}) {
        // Without a preset the copies get no filters and the Overlay blend, so only the sliders'
        // alpha sets them apart.
        EXPECT_TRUE(m->filters().empty());
        EXPECT_EQ(m->blendMode(), BlendMode::Overlay);
    }
    // AlphaA sets the upper bitmap and AlphaB the lower one, as percentages: 60 gives 0.6 and 30
    // gives 0.3.
    EXPECT_DOUBLE_EQ(a.hdr_Bitmap_Large->alpha(), 0.6);
    EXPECT_DOUBLE_EQ(a.hdrInvert_Bitmap_Large->alpha(), 0.3);
    // The snapshot is the photo itself, as the document canvas showed it.
    EXPECT_EQ(fixtures::pixelsOf(*a.hdr_Bitmap_Large->bitmapData()),
              fixtures::pixelsOf(*a.MainSpriteBitmap->bitmapData()));

    // The hint's marker is written, so a second Done shows nothing more.
    for (rt::ModalWindow* w : rt::ModalWindow::openWindows(f.host().stage()))
        EXPECT_TRUE(w->buttons().at(0)->userTap());
    f.select("EffectsList", kHdrEntry);
    done();
    EXPECT_FALSE(hintShown());
}

TEST_F(HdrLayer, PresetChoiceResetsTheControlsAndBuildsThePreviewOnly) {
    // These three settings are made only to be lost: choosing a preset below puts each back.
    f.select("PopHDR_Fade", 3);
    f.slide("PopHDR_FeedSlider", 40);
    f.slide("PopHDR_AlphaA", 10);
    f.select("PopHDR_EffectsList", 7);

    EXPECT_EQ(a.PopHDR_Fade->selectedIndex(), 0);
    EXPECT_FALSE(a.PopHDR_FeedSlider->isEnabled());
    EXPECT_EQ(a.PopHDR_FeedSlider->value(), 0);
    EXPECT_EQ(a.PopHDR_AlphaA->value(), 100);
    // The preset sets the slider's range as well as its value; preset 7 makes it run from 0 to 7.
    EXPECT_EQ(a.PopHDR_Brightness->minimum(), 0);
    EXPECT_EQ(a.PopHDR_Brightness->maximum(), 7);
    EXPECT_EQ(a.PopHDR_Brightness->value(), 1);
    EXPECT_EQ(a.PopHDR_Contrast->value(), -100);
    ASSERT_TRUE(a.hdr_Bitmap_Small && a.hdrInvert_Bitmap_Small);
    // The full-size pair waits for Done, so MainSprite still holds the photo alone.
    EXPECT_FALSE(a.hdr_Bitmap_Large);
    EXPECT_FALSE(a.hdrInvert_Bitmap_Large);
    EXPECT_EQ(a.MainSprite->numChildren(), 1);
    EXPECT_EQ(a.hdrInvert_Bitmap_Small->blendMode(), BlendMode::Subtract);
    EXPECT_EQ(a.hdr_Bitmap_Small->blendMode(), BlendMode::Difference);
    const auto* offset = a.hdrInvert_Bitmap_Small->filters().at(1).as<rt::ColorMatrixFilter>();
    ASSERT_TRUE(offset);
    // Cell 4 is the offset added to red. Contrast −100 gives 200 here and 10 gives −20 in the next
    // test, so it is −2 times the slider.
    EXPECT_DOUBLE_EQ(offset->matrix[4], 200);
}

TEST_F(HdrLayer, DoneScalesPreviewBlursOnlyAndWorksValuesOutOnce) {
    f.select("PopHDR_EffectsList", 4);
    f.slide("PopHDR_Contrast", 10);
    f.slide("PopHDR_Blur", 40);
    done();
    for (const auto& [member, scale] :
         {std::pair{a.hdrInvert_Bitmap_Small, kPreviewScale}, std::pair{a.hdrInvert_Bitmap_Large, 1.0}}) {
        const rt::FilterList& chain = member->filters();
        ASSERT_EQ(chain.size(), 3u);
        // Equal in both sizes, since a colour offset does not depend on the picture's size.
        // Working it out again from its own result for the second size would give another number.
        EXPECT_DOUBLE_EQ(chain[1].as<rt::ColorMatrixFilter>()->matrix[4], -20);
        // A blur is measured in pixels and has to shrink with the picture to look the same: the
        // slider at 40 gives 20 at full size and 20 × 0.675 = 13.5 in the preview.
        EXPECT_DOUBLE_EQ(chain[2].as<rt::BlurFilter>()->blurX, 20 * scale);
        EXPECT_DOUBLE_EQ(chain[2].as<rt::BlurFilter>()->blurY, 20 * scale);
    }
}

// The mask lands twice in each size's shared buffer: where it is 0.5, a quarter of the alpha is left.
TEST_F(HdrLayer, GradedMaskIsSquaredAndHardMaskIsNot) {
    f.select("PopHDR_Fade", 2);
    EXPECT_TRUE(a.PopHDR_FeedSlider->isEnabled());
    f.slide("PopHDR_FeedSlider", 100);
    // x = 270 is the middle of 540, where the slope is at one half. Applied twice it leaves 0.5 ×
    // 0.5 × 255, about 64.
    EXPECT_NEAR(alphaAt(a.hdr_Bitmap_Small, 270, 200), 64, 6);
    f.select("PopHDR_Fade", 5);
    // A hard shape holds only 0 and 1 at these points, and both stay the same when squared.
    EXPECT_EQ(alphaAt(a.hdr_Bitmap_Small, 1, 1), 0);
    EXPECT_EQ(alphaAt(a.hdr_Bitmap_Small, 270, 1), 255);
    done();
    EXPECT_EQ(alphaAt(a.hdr_Bitmap_Large, 1, 1), 0);
    EXPECT_EQ(alphaAt(a.hdr_Bitmap_Large, 400, 1), 255);
    EXPECT_EQ(alphaAt(a.hdr_Bitmap_Small, 1, 1), 0);
    f.select("EffectsList", kHdrEntry);
    // Reopening puts the fade back to none; the next change rebuilds without a mask.
    f.slide("PopHDR_Blur", 30);
    EXPECT_FALSE(a.PopHDR_FeedSlider->isEnabled());
    // The rebuild starts from a fresh snapshot, so the corner that the earlier mask cleared is
    // opaque again.
    EXPECT_EQ(alphaAt(a.hdr_Bitmap_Small, 1, 1), 255);
}

TEST_F(HdrLayer, ReopenedLayerStaysUntilAChangeAndUndoRemovesIt) {
    f.select("PopHDR_EffectsList", 0);
    done();
    // Holding this pointer keeps the old bitmap alive after its removal, so that it can be
    // compared and its parent checked.
    const rt::Bitmap::Ptr confirmed = a.hdr_Bitmap_Small;

    f.select("EffectsList", kHdrEntry);
    EXPECT_EQ(a.hdr_Bitmap_Small, confirmed);
    EXPECT_TRUE(a.hdr_Bitmap_Large);
    f.slide("PopHDR_Brightness", 50);
    // The confirmed full-size pair no longer matches the new settings, so it goes at the first
    // change and comes back only with Done.
    EXPECT_FALSE(a.hdr_Bitmap_Large);
    EXPECT_EQ(a.MainSprite->numChildren(), 1);
    EXPECT_EQ(a.Editdisplay->numChildren(), 3);
    EXPECT_NE(a.hdr_Bitmap_Small, confirmed);
    EXPECT_FALSE(confirmed->parent());
    // The new snapshot holds the photo alone, not the old HDR members over it.
    auto photoOnly = rt::PixelBuffer::create(540, 405, rt::kOpaqueWhite);
    photoOnly->draw(*a.EditdisplayBitmap->bitmapData(), a.EditdisplayBitmap->matrix());
    EXPECT_EQ(fixtures::pixelsOf(*a.hdr_Bitmap_Small->bitmapData()), fixtures::pixelsOf(*photoOnly));

    done();
    f.select("EffectsList", kHdrEntry);
    // The panel was reopened over a confirmed layer, and Undo takes that whole layer away, not
    // just the changes made since reopening.
    f.tap("PopHDR_Undo");
    EXPECT_FALSE(a.PopHDR->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_FALSE(a.hdr_Bitmap_Small || a.hdrInvert_Bitmap_Small || a.hdr_Bitmap_Large ||
                 a.hdrInvert_Bitmap_Large);
    EXPECT_EQ(a.Editdisplay->numChildren(), 1);
    EXPECT_EQ(a.MainSprite->numChildren(), 1);
}

TEST_F(HdrLayer, LaterLayersAreBakedInAtTheNextBuild) {
    auto sticker = rt::Bitmap::create(rt::PixelBuffer::create(20, 20, 0xFF00FF00u));
    a.Editdisplay->addChild(sticker);
    f.select("PopHDR_EffectsList", 2);
    // The new pair goes on top of the layers already there, so the last child is the upper HDR
    // bitmap.
    EXPECT_EQ(a.Editdisplay->children().back(), a.hdr_Bitmap_Small);
    // (5, 5) lies inside the 20 × 20 sticker at the origin. Its green in the snapshot shows that
    // other layers are drawn in, unlike the old HDR pair, which is left out.
    EXPECT_EQ(a.hdr_Bitmap_Small->bitmapData()->getPixel32(5, 5), 0xFF00FF00u);
}

} // namespace
