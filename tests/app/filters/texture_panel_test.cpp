/*
 * Drives the texture panel of the running app through simulated gestures and checks the two
 * members it makes: a small one for the preview and a large one for the document. Opening the
 * panel and choosing a target builds the small member; Done builds the large one and closes the
 * panel, while Undo removes both. The fixtures build on each other: one opens the panel, the next
 * makes a text layer and targets it, and the last repeats that for several blend sequences.
 * Members and controls are read straight from the app object, so pixels, stacking order and status
 * line can be checked after each gesture.
 */
#include "app/open_photo_app.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixtures::OpenPhotoApp;

// Reads the member's own buffer, so the opacity and blend mode set on the member do not show in
// the result.
int alphaAt(const std::shared_ptr<rt::Bitmap>& member, int x, int y) {
    return static_cast<int>(member->bitmapData()->getPixel32(x, y) >> 24);
}

// The last child is drawn on top. The parent check comes before back(), so a null or detached
// member gives false and an empty child list is never read.
bool isTop(const std::shared_ptr<rt::Bitmap>& member, const rt::Container& parent) {
    return member && member->parent() == &parent && parent.children().back() == member;
}

// The texture panel open on an 800 × 600 photo (preview 540 × 405).
class TexturePanel : public testing::Test {
protected:
    TexturePanel() { t.select("EffectsList", 1); }

    // One digit per control in the order listed, 1 for enabled. "10011" therefore means that tile,
    // opacity and blend can be changed, but placement and size cannot.
    std::string controls() {
        std::string s;
        for (const char* name : {"TextureList", "PopTextureFilter_EffectsList", "PopTextureFilter_Size",
                                 "PopTextureFilter_value", "PopTextureFilter_BlendMode"})
            s += t.control(name).state().enabled ? '1' : '0';
        return s;
    }

    // Must stay declared before app, which is a reference bound to the object that t owns.
    OpenPhotoApp t;
    Lumivex& app = t.app();
};

TEST_F(TexturePanel, OpensWithTheTargetListAtNoneAndEveryParameterDisabled) {
    EXPECT_TRUE(app.PopTextureFilter->isOpen());
    EXPECT_EQ(t.status(), "Textures #666666");
    EXPECT_EQ(app.Texture_ApplyList->selectedIndex(), 0);
    EXPECT_EQ(app.Texture_ApplyList->count(), 3);
    EXPECT_EQ(app.TextureList->count(), 25);
    EXPECT_EQ(app.PopTextureFilter_EffectsList->count(), 14);
    EXPECT_EQ(controls(), "00000");
    EXPECT_FALSE(app.TextureBitmap_Small);
}

// One target choice and what it should lead to. placement and size are compared only when builds
// is true, so the refused rows just fill them with zeros.
struct TargetRow {
    std::string name;
    bool withText;
    int target;
    std::string status;
    std::string enabled;
    bool builds;
    int placement;
    double size;
};

class TextureTargets : public TexturePanel, public testing::WithParamInterface<TargetRow> {};

TEST_P(TextureTargets, SetTheDefaultsAndBuildThePreviewOnly) {
    const TargetRow& row = GetParam();
    if (row.withText) t.addTextLayer();
    if (row.target == 0) t.select("Texture_ApplyList", 1); // only a change of the choice runs it
    t.select("Texture_ApplyList", row.target);
    EXPECT_EQ(t.status(), row.status);
    EXPECT_EQ(controls(), row.enabled);
    // Choosing a target must leave the document alone; the large member comes with Done.
    EXPECT_FALSE(app.TextureBitmap_Large);
    ASSERT_EQ(app.TextureBitmap_Small != nullptr, row.builds);
    // Without a member, the checks below would dereference null.
    if (!row.builds) return;
    EXPECT_EQ(app.PopTextureFilter_EffectsList->selectedIndex(), row.placement);
    EXPECT_EQ(app.PopTextureFilter_Size->value(), row.size);
    EXPECT_EQ(app.TextureList->selectedIndex(), 0);
    EXPECT_EQ(app.PopTextureFilter_value->value(), 1);
    EXPECT_EQ(app.PopTextureFilter_BlendMode->selectedIndex(), 0);
    // The two arms have different types, so one is cast to the shared base. The text container is
    // dereferenced only for target 2, the one building row that has a text layer.
    const rt::Container& parent =
        row.target == 1 ? static_cast<const rt::Container&>(*app.Editdisplay) : *app.TextField_SmallBitmap;
    EXPECT_TRUE(isTop(app.TextureBitmap_Small, parent));
    // Even inside the text container the texture spans the whole preview canvas, not just the
    // text's bounds.
    EXPECT_EQ(app.TextureBitmap_Small->bitmapData()->rect(), app.Editdisplay->canvasRect());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, TextureTargets,
    testing::Values(TargetRow{"None", true, 0, "Select target #ff6666", "00000", false, 0, 0},
                    TargetRow{"Photo", false, 1, "Textures #666666", "11111", true, 0, 50},
                    TargetRow{"TextMissing", false, 2, "Text is not available #ff6666", "00000", false, 0, 0},
                    TargetRow{"Text", true, 2, "Textures #666666", "10011", true, 1, 0}),
    [](const testing::TestParamInfo<TargetRow>& info) { return info.param.name; });

TEST_F(TexturePanel, EachTargetChoiceReplacesTheTextureWithANewOne) {
    t.addTextLayer();
    t.select("Texture_ApplyList", 1);
    t.select("PopTextureFilter_EffectsList", 3);
    // Holding the buffer here keeps it alive after the panel lets go of it, so that its disposal
    // can still be asked about.
    const rt::PixelBuffer::Ptr first = app.TextureBitmap_Small->bitmapData();
    t.select("Texture_ApplyList", 2);
    t.select("Texture_ApplyList", 1);
    EXPECT_TRUE(first->isDisposed());
    // Placement 3 was chosen earlier; a new target choice puts the photo's default back.
    EXPECT_EQ(app.PopTextureFilter_EffectsList->selectedIndex(), 0);
    int textures = 0;
    // The current member is looked for under both possible parents, so a sum of 1 means it hangs
    // in exactly one place.
    for (const auto* parent : {static_cast<const rt::Container*>(app.Editdisplay.get()),
                               static_cast<const rt::Container*>(app.TextField_SmallBitmap.get())})
        for (const auto& child : parent->children())
            textures += child == app.TextureBitmap_Small;
    EXPECT_EQ(textures, 1);
    // The one child left is the text field, which shows that the texture laid in by target 2 was
    // taken out again.
    EXPECT_TRUE(app.TextField_SmallBitmap->numChildren() == 1);

    // A refused choice still removes the texture.
    t.select("Texture_ApplyList", 0);
    EXPECT_FALSE(app.TextureBitmap_Small);
    EXPECT_TRUE(app.PopTextureFilter->isOpen());
}

TEST_F(TexturePanel, BorderBandIsSizeTimesScaleInThePreviewAndSizeInTheDocument) {
    t.select("Texture_ApplyList", 1);
    // 50 × 0.675 = 33.75 preview pixels.
    EXPECT_EQ(alphaAt(app.TextureBitmap_Small, 0, 200), 255);
    // x = 32 is still inside the 33.75 pixel band and x = 35 is just past it.
    EXPECT_EQ(alphaAt(app.TextureBitmap_Small, 32, 200), 255);
    EXPECT_EQ(alphaAt(app.TextureBitmap_Small, 35, 200), 0);
    EXPECT_EQ(alphaAt(app.TextureBitmap_Small, 270, 200), 0);
    EXPECT_EQ(alphaAt(app.TextureBitmap_Small, 539, 404), 255);
    t.tap("PopTextureFilter_Done");
    ASSERT_TRUE(app.TextureBitmap_Large);
    EXPECT_TRUE(isTop(app.TextureBitmap_Large, *app.MainSprite));
    EXPECT_EQ(app.TextureBitmap_Large->bitmapData()->rect(), app.MainSprite->canvasRect());
    // The document is drawn at full scale, so its band ends at x = 50: 48 is covered and 51 is
    // clear.
    EXPECT_EQ(alphaAt(app.TextureBitmap_Large, 48, 300), 255);
    EXPECT_EQ(alphaAt(app.TextureBitmap_Large, 51, 300), 0);
    // The bottom band starts at 600 - 50 = 550, so y = 551 is covered even though x = 400 is far
    // from both sides.
    EXPECT_EQ(alphaAt(app.TextureBitmap_Large, 400, 551), 255);
}

TEST_F(TexturePanel, MaskedPlacementReachesBothMembersAtTheirOwnSizes) {
    t.select("Texture_ApplyList", 1);
    t.select("PopTextureFilter_EffectsList", 6);
    t.slide("PopTextureFilter_Size", 100);
    // Radius min(w, h) / 2: the corners are cut, the middle stays.
    EXPECT_EQ(alphaAt(app.TextureBitmap_Small, 1, 1), 0);
    EXPECT_EQ(alphaAt(app.TextureBitmap_Small, 270, 200), 255);
    t.tap("PopTextureFilter_Done");
    // In the document the radius is min(800, 600) / 2 = 300, against 202.5 in the preview, so each
    // member needs its own mask.
    EXPECT_EQ(alphaAt(app.TextureBitmap_Large, 1, 1), 0);
    EXPECT_EQ(alphaAt(app.TextureBitmap_Large, 799, 599), 0);
    EXPECT_EQ(alphaAt(app.TextureBitmap_Large, 400, 300), 255);
}

TEST_F(TexturePanel, RebuildKeepsTheMemberItsPlaceAndItsFilters) {
    t.select("Texture_ApplyList", 1);
    const std::shared_ptr<rt::Bitmap> member = app.TextureBitmap_Small;
    // A sibling above the texture exposes a rebuild that removes and adds the member again: the
    // texture would then end up last.
    auto above = rt::Bitmap::create(rt::PixelBuffer::create(4, 4));
    app.Editdisplay->addChild(above);
    member->setFilters(app.TextureBitmap_Small_myFilters);
    const rt::PixelBuffer::Ptr before = member->bitmapData();
    t.select("TextureList", 7);
    EXPECT_EQ(app.TextureBitmap_Small, member);
    // The rebuild swaps the buffer inside the same member and disposes the old one, so nothing
    // else may go on using a texture's earlier buffer.
    EXPECT_TRUE(before->isDisposed());
    EXPECT_NE(member->bitmapData(), before);
    EXPECT_EQ(app.Editdisplay->children().back(), above);
}

TEST_F(TexturePanel, OpacityAndBlendReachTheMembersAndOpacityBuildsNothing) {
    t.select("Texture_ApplyList", 1);
    t.select("PopTextureFilter_BlendMode", 10);
    t.tap("PopTextureFilter_Done");
    EXPECT_EQ(app.TextureBitmap_Small->blendMode(), rt::BlendMode::Multiply);
    EXPECT_EQ(app.TextureBitmap_Large->blendMode(), rt::BlendMode::Multiply);
    t.select("EffectsList", 1);
    const rt::PixelBuffer::Ptr pixels = app.TextureBitmap_Large->bitmapData();
    // Reopening leaves the parameters disabled until a target is chosen, and that choice would
    // replace the texture. Enabling the slider directly reaches the existing members instead.
    app.PopTextureFilter_value->setEnabled(true);
    t.slide("PopTextureFilter_value", 0.4);
    EXPECT_DOUBLE_EQ(app.TextureBitmap_Small->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(app.TextureBitmap_Large->alpha(), 0.4);
    // The same buffer pointer shows that the opacity went to the member without a rebuild.
    EXPECT_EQ(app.TextureBitmap_Large->bitmapData(), pixels);
}

TEST_F(TexturePanel, DoneWithoutTargetKeepsTheFinishedTexture) {
    t.select("Texture_ApplyList", 1);
    t.tap("PopTextureFilter_Done");
    EXPECT_FALSE(app.PopTextureFilter->isOpen());
    EXPECT_EQ(t.status(), "Lumivex #666666");
    const std::shared_ptr<rt::Bitmap> large = app.TextureBitmap_Large;
    t.select("EffectsList", 1);
    EXPECT_EQ(app.TextureBitmap_Large, large);
    // The reopened panel has no target, so this Done has nothing to build and must leave the
    // earlier large member in place.
    t.tap("PopTextureFilter_Done");
    EXPECT_EQ(app.TextureBitmap_Large, large);
    EXPECT_FALSE(large->bitmapData()->isDisposed());
}

TEST_F(TexturePanel, UndoRemovesBothMembersAndKeepsTheAlertTone) {
    t.select("Texture_ApplyList", 1);
    t.tap("PopTextureFilter_Done");
    t.select("EffectsList", 1);
    t.select("Texture_ApplyList", 2); // refused: no text layer
    t.tap("PopTextureFilter_Undo");
    EXPECT_FALSE(app.TextureBitmap_Small);
    EXPECT_FALSE(app.TextureBitmap_Large);
    EXPECT_FALSE(app.PopTextureFilter->isOpen());
    // The title text returns, but the colour is still the one set by the refused choice; after a
    // plain Done it is #666666.
    EXPECT_EQ(t.status(), "Lumivex #ff6666");
}

// The text layer as the text panel makes it, then the texture laid into it.
class TextureInText : public TexturePanel {
protected:
    // The base constructor has already opened the texture panel. The text panel's Done has to come
    // before target 2 is chosen, because without a text layer that choice is refused.
    TextureInText() {
        t.select("EffectsList", 0);
        t.tap("PopText_Done");
        t.select("EffectsList", 1);
        t.select("Texture_ApplyList", 2);
    }
};

TEST_F(TextureInText, ShowsOnlyOnTheGlyphsOfBothMembers) {
    t.tap("PopTextureFilter_Done");
    for (const auto& member : {app.TextureBitmap_Small, app.TextureBitmap_Large}) {
        ASSERT_TRUE(member);
        const rt::PixelBuffer& pixels = *member->bitmapData();
        int covered = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                covered += (pixels.getPixel32(x, y) >> 24) != 0;
        EXPECT_GT(covered, 0);
        // A texture not cut by the glyphs would cover the whole canvas; staying under a quarter of
        // it shows that the cut took place.
        EXPECT_LT(covered, pixels.width() * pixels.height() / 4);
    }
    EXPECT_TRUE(isTop(app.TextureBitmap_Large, *app.TextField_LargeBitmap));
}

// Mean alpha of a member's pixels, 0..255.
double meanAlpha(const rt::PixelBuffer& pixels) {
    double sum = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            sum += pixels.getPixel32(x, y) >> 24;
    // Converting the width first makes the product a double, so large canvases cannot overflow
    // int. The buffer must not be empty.
    return sum / (double(pixels.width()) * pixels.height());
}

// How many pixels of the member differ from `expected`.
int pixelsChanged(const std::shared_ptr<rt::Bitmap>& member, const std::vector<rt::Argb>& expected) {
    const std::vector<rt::Argb> now = member->bitmapData()->getPixels(member->bitmapData()->rect());
    // A different size gives -1, which also fails callers that expect 0.
    if (now.size() != expected.size()) return -1;
    int changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        changed += now[i] != expected[i];
    return changed;
}

// The parameter is a list of blend indices, chosen one after another on the same texture.
class TextureRebuiltInText : public TextureInText, public testing::WithParamInterface<std::vector<int>> {};

// Each rebuild is cut by the text alone, whatever the texture member it replaces did to the container.
TEST_P(TextureRebuiltInText, CutsAsTheFirstBuildDidInBothMembers) {
    // A copy of the pixels from the fixture's first build, taken before any blend change; every
    // later state is compared with it.
    const std::vector<rt::Argb> first =
        app.TextureBitmap_Small->bitmapData()->getPixels(app.Editdisplay->canvasRect());
    for (int blend : GetParam()) {
        t.select("PopTextureFilter_BlendMode", blend);
        EXPECT_EQ(pixelsChanged(app.TextureBitmap_Small, first), 0) << "after blend " << blend;
    }
    t.tap("PopTextureFilter_Done");
    EXPECT_EQ(pixelsChanged(app.TextureBitmap_Small, first), 0) << "after Done";
    // The same share of each canvas is texture, within what the text's own rasterising at two sizes gives.
    const double preview = meanAlpha(*app.TextureBitmap_Small->bitmapData());
    const double document = meanAlpha(*app.TextureBitmap_Large->bitmapData());
    // Guards the ratio below: two nearly empty members could agree with each other and prove
    // nothing.
    EXPECT_GT(preview, 0.5);
    EXPECT_NEAR(preview / document, 1.0, 0.1);
}

// Choosing the target leaves the blend at index 0, and neighbouring entries differ, so each step
// is a real change. Some sequences return to an index or pass through 0 again.
INSTANTIATE_TEST_SUITE_P(BlendSequences, TextureRebuiltInText,
                         testing::Values(std::vector<int>{5, 2}, std::vector<int>{2, 5, 2},
                                         std::vector<int>{10, 8, 0, 12}, std::vector<int>{7, 13, 5, 1}));

TEST_F(TextureInText, BuildAfterTheTextLayerWentDoesNotFail) {
    // Only the app's pointers are cleared, while the panel stays open with the text still chosen
    // as target. The tile change and Done must both cope with that.
    app.TextField_SmallBitmap.reset();
    app.TextField_LargeBitmap.reset();
    app.TextField_Small.reset();
    app.TextField_Large.reset();
    app.TextureBitmap_Small.reset();
    t.select("TextureList", 3);
    t.tap("PopTextureFilter_Done");
    EXPECT_FALSE(app.TextureBitmap_Large);
    EXPECT_FALSE(app.PopTextureFilter->isOpen());
}

} // namespace
