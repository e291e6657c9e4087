/*
 * Drives the distort panel through a running app with an open photo and checks its two-step
 * choice: first a target, then an effect with its degree. Selecting a target strips its old
 * distortion and swaps the target list for the effect list; effect and slider changes rebuild the
 * preview filter alone; Done builds the document filter. The tests read the result from the
 * per-layer filter lists, the status line and the state of the controls. Order matters throughout,
 * since the effect list is disabled until a target has been accepted.
 */
#include "app/layer_states.h"
#include "filters/FilterKind.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using fixtures::LayerState;
using fixtures::OpenPhotoApp;

constexpr int kDistortEntry = 10;

// Gives the first displacement filter, or null when the list has none. The pointer leads into the
// list itself, so it must be fetched again after any step that rebuilds that list.
const rt::DisplacementMapFilter* distortion(const rt::FilterList& list) {
    for (const rt::Filter& f : list)
        if (const auto* d = f.as<rt::DisplacementMapFilter>()) return d;
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own app and no
// lists or selections carry over.
class DistortPanel : public testing::Test {
protected:
    void open() { f.select("EffectsList", kDistortEntry); }
    Lumivex& a() { return f.app(); }
    OpenPhotoApp f;
};

TEST_F(DistortPanel, OpensWithTheTargetListAlone) {
    // A leftover selection is planted so that index 0 after opening proves a reset and not just a
    // starting value.
    a().DisplacementMapFilterEffectsList->setSelectedIndex(4);
    open();
    EXPECT_TRUE(a().PopDisplacementMapFilter->isOpen());
    EXPECT_EQ(f.status(), "Distort #666666");
    EXPECT_EQ(a().DisplacementMap_ApplyList->selectedIndex(), 0);
    EXPECT_TRUE(a().DisplacementMap_ApplyList->isEnabled());
    EXPECT_FALSE(a().DisplacementMap_ApplyList->isHidden());
    EXPECT_EQ(a().DisplacementMapFilterEffectsList->selectedIndex(), 0);
    EXPECT_FALSE(a().DisplacementMapFilterEffectsList->isEnabled());
    EXPECT_TRUE(a().DisplacementMapFilterEffectsList->isHidden());
    // Hiding goes together with a zero maximum width, so both properties have to change when the
    // lists are swapped.
    EXPECT_EQ(a().DisplacementMapFilterEffectsList->maximumWidth(), 0);
    EXPECT_FALSE(a().PopDisplacementMapFilter_Degree->isEnabled());
}

struct TargetRow {
    int target;
    LayerState state;
    std::string status;
};

class DistortTargets : public testing::TestWithParam<TargetRow> {};

// A refused target leaves the choice open; an accepted one swaps the target list for the effect list.
TEST_P(DistortTargets, ChoiceRefusesOrSwapsTheLists) {
    // The layer must be prepared before the target is selected, because the choice checks at that
    // moment which members exist.
    const TargetRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, row.target, row.state);
    f.select("EffectsList", kDistortEntry);
    f.select("DisplacementMap_ApplyList", row.target);
    EXPECT_EQ(f.status(), row.status);
    // Acceptance is derived from the expected status text. Rewording that message in the rows
    // without changing it here would turn every accepted row into a refused one.
    const bool accepted = row.status == "Select effects #666666";
    EXPECT_EQ(a.DisplacementMapFilterEffectsList->isEnabled(), accepted);
    EXPECT_EQ(a.DisplacementMapFilterEffectsList->isHidden(), !accepted);
    EXPECT_EQ(a.DisplacementMap_ApplyList->isHidden(), accepted);
    EXPECT_EQ(a.DisplacementMap_ApplyList->isEnabled(), !accepted);
    EXPECT_FALSE(a.PopDisplacementMapFilter_Degree->isEnabled());
}

// A texture with only its preview member is accepted here: the choice does not ask for the
// document member. That lack shows up later, when an effect is built.
INSTANTIATE_TEST_SUITE_P(Targets, DistortTargets,
                         testing::Values(TargetRow{1, LayerState::Complete, "Select effects #666666"},
                                         TargetRow{2, LayerState::Absent, "Texture is not available #ff6666"},
                                         TargetRow{2, LayerState::PreviewOnly, "Select effects #666666"},
                                         TargetRow{3, LayerState::Absent, "Text is not available #ff6666"},
                                         TargetRow{3, LayerState::Complete, "Select effects #666666"}),
                         [](const testing::TestParamInfo<TargetRow>& info) {
                             return std::string(fixtures::layerName(info.param.target)) +
                                    fixtures::stateName(info.param.state);
                         });

TEST_F(DistortPanel, RefusedTargetCanBeFollowedByAnother) {
    open();
    f.select("DisplacementMap_ApplyList", 2);
    EXPECT_EQ(f.status(), "Texture is not available #ff6666");
    f.select("DisplacementMap_ApplyList", 1);
    EXPECT_EQ(f.status(), "Select effects #666666");
}

// Choosing the target strips its earlier distortion at once; the next effect previews only.
TEST_F(DistortPanel, EffectPreviewsThenDoneBuildsTheDocumentFilter) {
    // The preview starts with a blur beside the distortion, which shows that stripping removes one
    // kind and spares the others; the document holds nothing else and must end empty.
    a().EditdisplayBitmap_myFilters = {rt::BlurFilter{}, rt::DisplacementMapFilter{}};
    a().MainSpriteBitmap_myFilters = {rt::DisplacementMapFilter{}};
    open();
    f.select("DisplacementMap_ApplyList", 1);
    EXPECT_EQ(a().EditdisplayBitmap_myFilters.size(), 1u);
    EXPECT_TRUE(a().MainSpriteBitmap_myFilters.empty());

    f.select("DisplacementMapFilterEffectsList", 8);
    EXPECT_TRUE(a().PopDisplacementMapFilter_Degree->isEnabled());
    // Degree -5 halves toward zero to -2, and effect 8 uses the magnitude 2 for its scale.
    f.slide("PopDisplacementMapFilter_Degree", -5);
    EXPECT_EQ(f.status(), "Effects #666666");
    const auto* preview = distortion(a().EditdisplayBitmap_myFilters);
    ASSERT_TRUE(preview);
    EXPECT_FALSE(distortion(a().MainSpriteBitmap_myFilters));
    // Preview 540 × 405: t = 2, so 2 % of each side.
    EXPECT_DOUBLE_EQ(preview->scaleX, 2 * 5.4);
    EXPECT_EQ(preview->mapBitmap->width(), 540);
    // The new filter goes to the end of the list, behind the blur that was already there.
    EXPECT_EQ(a().EditdisplayBitmap_myFilters.back().is<rt::DisplacementMapFilter>(), true);

    f.tap("PopDisplacementMapFilter_Done");
    EXPECT_FALSE(a().PopDisplacementMapFilter->isOpen());
    EXPECT_EQ(f.status(), "Effects #666666");
    const auto* document = distortion(a().MainSpriteBitmap_myFilters);
    ASSERT_TRUE(document);
    // The same degree is scaled again for the 800 × 600 document: 1 % of the width is 8, so the
    // scale is 16, not the preview's 10.8. The square map is 800 high and starts at (600 - 800) /
    // 2 = -100.
    EXPECT_DOUBLE_EQ(document->scaleX, 2 * 8.0);
    EXPECT_EQ(document->mapBitmap->width(), 800);
    EXPECT_EQ(document->mapPoint, QPoint(0, -100));
    // The blur and a single distortion: Done must not stack a second one on the preview.
    EXPECT_EQ(a().EditdisplayBitmap_myFilters.size(), 2u);
}

TEST_F(DistortPanel, EffectZeroStripsTheTargetAndKeepsThePanelOpen) {
    open();
    f.select("DisplacementMap_ApplyList", 1);
    f.select("DisplacementMapFilterEffectsList", 1);
    f.slide("PopDisplacementMapFilter_Degree", 10);
    // Without this the later absence check would also pass if no preview had ever been laid.
    ASSERT_TRUE(distortion(a().EditdisplayBitmap_myFilters));
    f.select("DisplacementMapFilterEffectsList", 0);
    EXPECT_FALSE(distortion(a().EditdisplayBitmap_myFilters));
    EXPECT_TRUE(a().PopDisplacementMapFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_FALSE(a().PopDisplacementMapFilter_Degree->isEnabled());
    // The slider stood at 10, so the zero comes from the reset that goes with effect 0.
    EXPECT_EQ(a().PopDisplacementMapFilter_Degree->value(), 0);
}

// On the text the containers carry the filter, and the stripes follow each pass's own text.
TEST_F(DistortPanel, StripesOnTheTextFollowItsSize) {
    f.addTextLayer();
    // The two texts differ in length, so their widths differ and a pass that measured the wrong
    // field would be noticed.
    a().TextField_Small->setText(QStringLiteral("Small"));
    a().TextField_Large->setText(QStringLiteral("Larger text"));
    open();
    f.select("DisplacementMap_ApplyList", 3);
    f.select("DisplacementMapFilterEffectsList", 9);
    // A negative degree turns the stripes' shift horizontal: scaleX becomes a tenth of the text
    // width and scaleY stays 0.
    f.slide("PopDisplacementMapFilter_Degree", -20);
    f.tap("PopDisplacementMapFilter_Done");
    const auto* preview = distortion(a().TextField_Small_myFilters);
    const auto* document = distortion(a().TextField_Large_myFilters);
    ASSERT_TRUE(preview && document);
    EXPECT_DOUBLE_EQ(preview->scaleX, a().TextField_Small->textWidth() / 10);
    EXPECT_DOUBLE_EQ(document->scaleX, a().TextField_Large->textWidth() / 10);
    EXPECT_EQ(document->scaleY, 0);
    EXPECT_EQ(document->mode, rt::DisplacementMode::Ignore);
    // Only the strength and the bands follow the text; the map itself still spans the whole
    // document width.
    EXPECT_EQ(document->mapBitmap->width(), 800);
    EXPECT_EQ(a().TextField_LargeBitmap->filters().size(), 1u);
}

// Effects 1, 2, 5 and 6 take the target's edge mode: wrap on the texture.
TEST_F(DistortPanel, WavesWrapOnTheTexture) {
    fixtures::prepareLayer(f, 2, LayerState::Complete);
    open();
    f.select("DisplacementMap_ApplyList", 2);
    f.select("DisplacementMapFilterEffectsList", 6);
    // A fifth of the degree times 1 % of the preview width: 10 / 5 × 5.4 = 10.8.
    f.slide("PopDisplacementMapFilter_Degree", 10);
    const auto* preview = distortion(a().TextureBitmap_Small_myFilters);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->mode, rt::DisplacementMode::Wrap);
    EXPECT_DOUBLE_EQ(preview->scaleX, 2 * 5.4);
    // The document list stays empty because Done has not been pressed.
    EXPECT_TRUE(a().TextureBitmap_Large_myFilters.empty());
}

TEST_F(DistortPanel, DoneWithoutTargetClosesAndChangesNoList) {
    // This filter would be lost if Done treated the missing target as the photo, or stripped
    // before checking for a target.
    a().MainSpriteBitmap_myFilters = {rt::DisplacementMapFilter{}};
    open();
    f.tap("PopDisplacementMapFilter_Done");
    EXPECT_FALSE(a().PopDisplacementMapFilter->isOpen());
    EXPECT_EQ(f.status(), "Effects #666666");
    EXPECT_EQ(a().MainSpriteBitmap_myFilters.size(), 1u);
}

// The texture before its own Done has no document member: the build refuses with its text alone.
TEST_F(DistortPanel, DoneOnAnIncompleteTargetLeavesTheRefusal) {
    fixtures::prepareLayer(f, 2, LayerState::PreviewOnly);
    open();
    f.select("DisplacementMap_ApplyList", 2);
    f.select("DisplacementMapFilterEffectsList", 9);
    // Picking the effect already triggers a build, without any slider movement. The refusal
    // changes the words but keeps the colour #666666 of the accepted choice, unlike the #ff6666 of
    // a refused choice.
    EXPECT_EQ(f.status(), "Texture is not available #666666");
    EXPECT_TRUE(a().TextureBitmap_Small_myFilters.empty());
    f.tap("PopDisplacementMapFilter_Done");
    // The refusal does not hold the panel open, and its message survives the closing.
    EXPECT_FALSE(a().PopDisplacementMapFilter->isOpen());
    EXPECT_EQ(f.status(), "Texture is not available #666666");
}

TEST_F(DistortPanel, UndoActsOnTheChosenTargetAlone) {
    fixtures::prepareLayer(f, 2, LayerState::Complete);
    // This distortion on a layer that is never chosen is the witness: it must still be there after
    // both undos.
    a().TextureBitmap_Small_myFilters = {rt::DisplacementMapFilter{}};
    open();
    f.select("DisplacementMap_ApplyList", 1);
    f.select("DisplacementMapFilterEffectsList", 9);
    f.tap("PopDisplacementMapFilter_Done");
    ASSERT_TRUE(distortion(a().MainSpriteBitmap_myFilters));

    // No target after reopening: Undo only closes the panel.
    open();
    f.tap("PopDisplacementMapFilter_Undo");
    EXPECT_FALSE(a().PopDisplacementMapFilter->isOpen());
    // The text is the one set by opening, so an Undo without a target writes no status.
    EXPECT_EQ(f.status(), "Distort #666666");
    EXPECT_TRUE(distortion(a().MainSpriteBitmap_myFilters));

    // Here the effect 3 filter is committed first. Choosing the photo again strips it from both
    // lists, so what Undo still has to clear is the effect 4 preview; afterwards neither list may
    // hold a distortion.
    open();
    f.select("DisplacementMap_ApplyList", 1);
    f.select("DisplacementMapFilterEffectsList", 3);
    f.tap("PopDisplacementMapFilter_Done");
    open();
    f.select("DisplacementMap_ApplyList", 1);
    f.select("DisplacementMapFilterEffectsList", 4);
    f.tap("PopDisplacementMapFilter_Undo");
    EXPECT_FALSE(a().PopDisplacementMapFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_FALSE(distortion(a().EditdisplayBitmap_myFilters));
    EXPECT_FALSE(distortion(a().MainSpriteBitmap_myFilters));
    EXPECT_TRUE(distortion(a().TextureBitmap_Small_myFilters));
}

} // namespace
