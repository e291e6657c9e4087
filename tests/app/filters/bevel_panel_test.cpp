/*
 * Drives the bevel panel of a running app through its own widgets and checks the filters that
 * result. Choosing a target either refuses with an alert and disabled controls, or lays a bevel on
 * the layer's preview and document filter lists, measured separately for each. Later slider moves
 * and colour commits apply the bevel again, replacing the earlier one. The fixture opens the panel
 * before each test, so a target has to be selected before a slider can have any effect on a layer.
 */
#include "Windows/FilterColorWindow.h"
#include "app/layer_states.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBevelEntry = 2;

class BevelPanel : public testing::Test {
protected:
    // Must stay declared before the reference below, which is initialised from it.
    fixtures::OpenPhotoApp f; // document 800 wide, preview 540 (PreviewScale 0.675)
    Lumivex& a = f.app();

    void SetUp() override { f.select("EffectsList", kBevelEntry); }

    // Bitmap members are 50 (preview) and 200 (document) pixels wide.
    void addLayer(int target, bool complete = true) {
        fixtures::prepareLayer(f, target,
                               complete ? fixtures::LayerState::Complete : fixtures::LayerState::PreviewOnly);
    }
    // Returns pointers to the app's own lists, not copies, so they show what the panel has just
    // written.
    std::pair<rt::FilterList*, rt::FilterList*> lists(int target) {
        const fixtures::LayerPair pair = fixtures::styleLayer(a, target);
        return {pair.previewList, pair.documentList};
    }
    // Null means either an empty list or a last filter of another kind. The pointer leads into the
    // list, so fetch it again after anything that applies the bevel anew.
    static const rt::BevelFilter* lastBevel(const rt::FilterList& list) {
        return list.empty() ? nullptr : list.back().as<rt::BevelFilter>();
    }
    // The controls that are switched with the target. The target list, Done and Undo are not among
    // them.
    std::vector<QWidget*> controls() {
        return {a.PopBevelFilter_Distance, a.PopBevelFilter_blur,    a.PopBevelFilter_Angle,
                a.PopBevelFilter_Alpha,    a.PopBevelFilter_color_A, a.PopBevelFilter_color_B};
    }
    // True only if each control is in the given state, so allEnabled(false) means that all are
    // disabled, not merely that one is.
    bool allEnabled(bool enabled) {
        for (QWidget* c : controls())
            if (c->isEnabled() != enabled) return false;
        return true;
    }
    // Null if the topmost modal window is of another type or none is open.
    FilterColorWindow* colourWindow() {
        return dynamic_cast<FilterColorWindow*>(rt::ModalWindow::topmost(f.host().stage()));
    }
};

TEST_F(BevelPanel, OpeningShowsTitleAndDisablesControlsKeepingFilters) {
    EXPECT_TRUE(a.PopBevelFilter->isOpen());
    EXPECT_EQ(f.status(), "Bevel #666666");
    EXPECT_EQ(a.PopBevelFilter_ApplyList->selectedIndex(), 0);
    EXPECT_TRUE(allEnabled(false));
    // Opening the panel alone applies nothing; a bevel appears only once a target is accepted.
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.empty());

    f.select("PopBevelFilter_ApplyList", 1);
    f.tap("PopBevelFilter_Done");
    EXPECT_EQ(f.status(), "Lumivex #666666");
    f.select("EffectsList", kBevelEntry);
    // Reopening resets the target list to 0 even though the photo still carries its bevel.
    EXPECT_EQ(a.PopBevelFilter_ApplyList->selectedIndex(), 0);
    EXPECT_NE(lastBevel(a.MainSpriteBitmap_myFilters), nullptr); // Done left the bevel live
}

class BevelRefusal : public BevelPanel, public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(BevelRefusal, MissingLayerShowsAlertAndLeavesDefaultsDisabled) {
    const auto [target, text] = GetParam();
    if (target == 0) f.select("PopBevelFilter_ApplyList", 2); // the list opens at 0: move off it first
    // Moves two sliders off their defaults so that the reset to 10 by the refused selection can be
    // seen.
    a.PopBevelFilter_Distance->setValue(77);
    a.PopBevelFilter_blur->setValue(33);
    f.select("PopBevelFilter_ApplyList", target);
    EXPECT_EQ(f.status(), std::string(text) + " #ff6666");
    EXPECT_TRUE(allEnabled(false));
    EXPECT_EQ(a.PopBevelFilter_Distance->value(), 10);
    EXPECT_EQ(a.PopBevelFilter_blur->value(), 10); // the text layer's 5 is written only once it is found
    EXPECT_EQ(a.PopBevelFilter_Angle->value(), 120);
    EXPECT_DOUBLE_EQ(a.PopBevelFilter_Alpha->value(), 0.7);
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, BevelRefusal,
                         testing::Values(std::pair{0, "Select target"},
                                         std::pair{2, "Texture is not available"},
                                         std::pair{3, "Text is not available"},
                                         std::pair{4, "VFX Layer is not available yet."},
                                         std::pair{5, "Light Layer is not available yet."},
                                         std::pair{6, "Smoke Layer is not available yet."},
                                         std::pair{7, "Imported Photo is not available yet."}));

// Expected sizes are given apart for the preview and the document, since the two members differ in
// width.
struct AcceptRow {
    int target;
    double previewDistance, documentDistance;
    double previewBlur, documentBlur;
    double strength;
    rt::BevelType type;
};

class BevelAccept : public BevelPanel, public testing::WithParamInterface<AcceptRow> {};

TEST_P(BevelAccept, LaysMeasuredBevelOnBothMembers) {
    const AcceptRow& row = GetParam();
    // Target 1 is the photo that the fixture already opens; every other layer has to be made
    // first.
    if (row.target != 1) addLayer(row.target);
    f.select("PopBevelFilter_ApplyList", row.target);
    EXPECT_EQ(f.status(), "Bevel #666666");
    EXPECT_TRUE(allEnabled(true));

    const auto [previewList, documentList] = lists(row.target);
    const rt::BevelFilter* preview = lastBevel(*previewList);
    const rt::BevelFilter* document = lastBevel(*documentList);
    // Fatal, because both pointers are dereferenced below.
    ASSERT_TRUE(preview && document);
    EXPECT_DOUBLE_EQ(preview->distance, row.previewDistance);
    EXPECT_DOUBLE_EQ(document->distance, row.documentDistance);
    for (auto [bevel, blur] : {std::pair{preview, row.previewBlur}, {document, row.documentBlur}}) {
        EXPECT_DOUBLE_EQ(bevel->blurX, blur);
        EXPECT_DOUBLE_EQ(bevel->blurY, blur);
        EXPECT_DOUBLE_EQ(bevel->strength, row.strength);
        EXPECT_EQ(bevel->type, row.type);
        EXPECT_EQ(bevel->angle, 120);
        // One alpha slider feeds both highlight and shadow, while each takes its colour from its
        // own swatch, A for the highlight and B for the shadow.
        EXPECT_DOUBLE_EQ(bevel->highlightAlpha, 0.7);
        EXPECT_DOUBLE_EQ(bevel->shadowAlpha, 0.7);
        EXPECT_EQ(bevel->highlightColor, a.PopBevelFilter_color_A->rgb());
        EXPECT_EQ(bevel->shadowColor, a.PopBevelFilter_color_B->rgb());
        EXPECT_EQ(bevel->quality, 3);
        EXPECT_FALSE(bevel->knockout);
    }
}

using rt::BevelType;
// Distance is per mille of the document width: 10 of 800 is 8, and 8 × 0.675 = 5.4 in the preview.
// Blur 10 becomes 6.75 the same way. The text layer starts with blur 5, which shows up as strength
// 1.5. For target 7 the widths 50 and 200 give distances 0.5 and 2, and its preview blur is 10 ×
// 50 / 200 = 2.5.
INSTANTIATE_TEST_SUITE_P(Layers, BevelAccept,
                         testing::Values(AcceptRow{1, 5.4, 8, 6.75, 10, 1, BevelType::Inner},
                                         AcceptRow{2, 5.4, 8, 6.75, 10, 1, BevelType::Inner},
                                         AcceptRow{3, 0.675, 1, 0.675, 1, 1.5, BevelType::Full},
                                         AcceptRow{4, 5.4, 8, 6.75, 10, 1, BevelType::Full},
                                         AcceptRow{5, 5.4, 8, 6.75, 10, 1, BevelType::Full},
                                         AcceptRow{6, 5.4, 8, 6.75, 10, 1, BevelType::Full},
                                         // The imported photo measures by its own 50 and 200 wide members.
                                         AcceptRow{7, 0.5, 2, 2.5, 10, 1, BevelType::Inner}));

TEST_F(BevelPanel, BlurSliderIsReadAsWholeNumber) {
    f.select("PopBevelFilter_ApplyList", 1);
    f.slide("PopBevelFilter_blur", 10.8);
    // 10.8 is cut to 10, not rounded to 11.
    EXPECT_DOUBLE_EQ(lastBevel(a.MainSpriteBitmap_myFilters)->blurX, 10);

    addLayer(3);
    f.select("PopBevelFilter_ApplyList", 3);
    // The slide has to follow the selection, because selecting the text layer sets its blur to 5.
    // On this layer the slider drives strength: 10 gives 2, where an uncut 10.8 would give more.
    f.slide("PopBevelFilter_blur", 10.8);
    EXPECT_DOUBLE_EQ(lastBevel(a.TextField_Large_StyleFilters)->strength, 2);
}

TEST_F(BevelPanel, PreviewOnlyLayerIsAcceptedButGetsNothingUntilBothMembersExist) {
    addLayer(4, false);
    f.select("PopBevelFilter_ApplyList", 4);
    // Unlike a refusal, this message is in the normal grey and has no full stop, and the controls
    // are enabled.
    EXPECT_EQ(f.status(), "VFX Layer is not available yet #666666");
    EXPECT_TRUE(allEnabled(true));
    EXPECT_TRUE(a.VFX_Small_myFilters.empty());

    // Supplies the document member by hand. The panel is not told, so the next slider move is what
    // finds both members and applies the bevel.
    a.VFXInvert_Bitmap_Large = f.member(a.MainSprite, 200);
    f.slide("PopBevelFilter_Angle", 45);
    EXPECT_EQ(f.status(), "Bevel #666666");
    ASSERT_NE(lastBevel(a.VFX_Large_myFilters), nullptr);
    EXPECT_EQ(lastBevel(a.VFX_Large_myFilters)->angle, 45);
    // The filters must reach the displayed member too, not just the app's list.
    EXPECT_EQ(a.VFXInvert_Bitmap_Large->filters().size(), 1u);
}

TEST_F(BevelPanel, ReapplyKeepsOneBevelAtTheEndAndOtherLayersKeepTheirs) {
    // A filter from elsewhere, which must survive and stay in front of the bevel.
    a.MainSpriteBitmap_myFilters.push_back(rt::BlurFilter{2, 2, 1});
    f.select("PopBevelFilter_ApplyList", 1);
    f.slide("PopBevelFilter_Distance", 40);
    f.slide("PopBevelFilter_Distance", 50);
    // Two slides still leave two filters, the blur and one bevel, so each pass removes the old
    // bevel before adding the new one.
    ASSERT_EQ(a.MainSpriteBitmap_myFilters.size(), 2u);
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.front().is<rt::BlurFilter>());
    EXPECT_DOUBLE_EQ(lastBevel(a.MainSpriteBitmap_myFilters)->distance, 40); // 50 per mille of 800
    EXPECT_EQ(a.MainSpriteBitmap->filters().size(), 2u);

    addLayer(6);
    f.select("PopBevelFilter_ApplyList", 6);
    EXPECT_NE(lastBevel(a.Smoke_Large_myFilters), nullptr);
    EXPECT_DOUBLE_EQ(lastBevel(a.MainSpriteBitmap_myFilters)->distance, 40);
}

TEST_F(BevelPanel, ColourCommitWritesBothSwatchesAndReapplies) {
    f.select("PopBevelFilter_ApplyList", 1);
    // Changed before the window opens, so the window has to read the swatch's current colour: the
    // green byte 0x0B is 11.
    a.PopBevelFilter_color_A->setRgb(0x0A0B0C);
    f.tap("PopBevelFilter_color_B");
    FilterColorWindow* window = colourWindow();
    // Either swatch opens the same window for both colours, with sliders[0] for A and sliders[1]
    // for B, although B was tapped.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->typeName(), "BevelFilter_Color");
    EXPECT_EQ(window->sliders[0].green->value(), 11);
    EXPECT_EQ(window->height(), f.host().stage()->height()); // no banner: the whole stage

    EXPECT_TRUE(window->sliders[1].red->userSlideTo(255));
    window->Dook();
    // Lets the closing of the window take effect before the swatches are read.
    f.host().settle();
    EXPECT_EQ(a.PopBevelFilter_color_A->rgb(), 0x0A0B0Cu);
    // Only red was moved, so B's green and blue were 0 beforehand.
    EXPECT_EQ(a.PopBevelFilter_color_B->rgb(), 0xFF0000u);
    EXPECT_EQ(lastBevel(a.MainSpriteBitmap_myFilters)->shadowColor, 0xFF0000u);
    EXPECT_EQ(lastBevel(a.EditdisplayBitmap_myFilters)->highlightColor, 0x0A0B0Cu);
}

TEST_F(BevelPanel, CloseWithoutCommitChangesNothing) {
    f.select("PopBevelFilter_ApplyList", 1);
    const unsigned before = a.PopBevelFilter_color_B->rgb();
    // Emptied first, so that a bevel applied by mistake would show up in the list.
    a.MainSpriteBitmap_myFilters.clear();
    // The result is marked as not committed but still carries two colours, and both must be
    // ignored.
    a.PopBevelFilter_ColorClose(rt::ModalResult{false, 0, {QVariant(0x123456u), QVariant(0x654321u)}});
    EXPECT_EQ(a.PopBevelFilter_color_B->rgb(), before);
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.empty());
}

// Undo takes the bevel off and closes the panel, whereas Done leaves the bevel in place.
TEST_F(BevelPanel, UndoRemovesTheBevelAndClosesThePanel) {
    f.select("PopBevelFilter_ApplyList", 1);
    f.tap("PopBevelFilter_Undo");
    EXPECT_EQ(lastBevel(a.MainSpriteBitmap_myFilters), nullptr);
    EXPECT_FALSE(a.PopBevelFilter->isOpen());
}

} // namespace

namespace {

TEST_F(BevelPanel, ColourWindowLeavesTheBannerStripUncovered) {
    // Has to be set before the swatch is tapped, so that the window opens with the banner showing.
    a.isAdsOpen = true;
    f.select("PopBevelFilter_ApplyList", 1);
    f.tap("PopBevelFilter_color_A");
    FilterColorWindow* window = colourWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->y(), 0);
    // The window starts at the top and covers nine tenths of the stage, leaving the strip at the
    // bottom free. Multiplying first matters, since 9 / 10 alone is 0 in whole numbers.
    EXPECT_EQ(window->height(), f.host().stage()->height() * 9 / 10);
}

} // namespace
