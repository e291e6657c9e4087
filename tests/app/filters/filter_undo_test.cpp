/*
 * Checks what removing one kind of filter does across all layers. The table test gives every layer
 * both members and a list with all nine kinds, calls FilterUndo once per kind, and compares each
 * list with either the full set or the set less that kind. Layers are handled as pairs of preview
 * and document lists, with the text layer counted twice because its containers and its fields
 * carry different kinds. The last two tests cover incomplete layers, repeated filters and the call
 * that leaves the panel open.
 */
#include "app/layer_states.h"
#include "filters/FilterKind.h"
#include "runtime/ui/PopUpPanel.h"

#include <set>

namespace {

using fixtures::OpenPhotoApp;
using lumivex::FilterKind;

// One filter of each of the nine kinds, in kind order.
rt::FilterList everyKind() {
    return {rt::BevelFilter{},         rt::BlurFilter{},
            rt::ColorMatrixFilter{},   rt::ConvolutionFilter{},
            rt::DropShadowFilter{},    rt::GradientGlowFilter{},
            rt::GradientBevelFilter{}, rt::DisplacementMapFilter{},
            rt::GlowFilter{}};
}

// Keeps the list's order, so a comparison also fails when an undo reorders the filters that
// remain.
std::vector<int> kindsIn(const rt::FilterList& list) {
    std::vector<int> kinds;
    for (const rt::Filter& f : list)
        kinds.push_back(static_cast<int>(lumivex::kindOf(f)));
    return kinds;
}

// Counts in the order of everyKind, which the comparison needs: allBut(4) is 1, 2, 3, 5, 6, 7, 8,
// 9.
std::vector<int> allBut(int kind) {
    std::vector<int> kinds;
    for (int k = 1; k <= 9; ++k)
        if (k != kind) kinds.push_back(k);
    return kinds;
}

// The values index kPairs, so both must keep the same order, and PairCount has to stay last
// because it sizes that table and ends the loop.
enum Pair { Texture, Photo, TextContainers, TextFields, VFX, Light, Smoke, Import, PairCount };

// Each pair by its target; the text layer twice, its containers and then its fields.
struct PairLists {
    const char* name;
    int target;
    // Chooses between the two text pairs, which share target 3: true leads to the fields' style
    // lists, false to the containers' lists.
    bool styles;
};

const PairLists kPairs[PairCount] = {
    {"texture", 2, false}, {"photo", 1, false}, {"text containers", 3, false}, {"text fields", 3, true},
    {"vfx", 4, false},     {"light", 5, false}, {"smoke", 6, false},           {"import", 7, false},
};

fixtures::LayerPair layerOf(Lumivex& a, const PairLists& pair) {
    return pair.styles ? fixtures::styleLayer(a, pair.target) : fixtures::memberLayer(a, pair.target);
}

// Every layer complete, every list holding one filter of each kind.
void completeEveryLayer(OpenPhotoApp& f) {
    // Starts at 2 because the photo's two members are there as soon as the app has opened.
    for (int target = 2; target <= 7; ++target)
        fixtures::prepareLayer(f, target, fixtures::LayerState::Complete);
    for (const PairLists& pair : kPairs) {
        const fixtures::LayerPair layer = layerOf(f.app(), pair);
        *layer.previewList = everyKind();
        *layer.documentList = everyKind();
    }
}

struct UndoRow {
    int kind;
    // A pointer to member, since the rows exist before any app does; each test applies it to its
    // own Lumivex.
    rt::PopUpPanel* Lumivex::*panel;
    // The pairs that must lose the kind. An empty set means that only the panel closes.
    std::set<Pair> reached;
};

class FilterUndoReach : public testing::TestWithParam<UndoRow> {};

TEST_P(FilterUndoReach, RemovesTheKindFromEveryCompleteLayerItReaches) {
    const UndoRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    completeEveryLayer(f);
    (a.*row.panel)->setOpen(true);
    // A status that the undo never writes, so the final check can tell an untouched line from a
    // rewritten one.
    a.status_text->setText("Bevel", QColor(0xff6666));

    EXPECT_TRUE(a.FilterUndo(row.kind));

    for (int p = 0; p < PairCount; ++p) {
        const PairLists& pair = kPairs[p];
        const fixtures::LayerPair layer = layerOf(a, pair);
        const bool reached = row.reached.count(static_cast<Pair>(p)) > 0;
        // Pairs outside the set are checked as well: their lists must still hold all nine kinds in
        // order.
        const std::vector<int> expected = reached ? allBut(row.kind) : kindsIn(everyKind());
        EXPECT_EQ(kindsIn(*layer.previewList), expected) << pair.name;
        EXPECT_EQ(kindsIn(*layer.documentList), expected) << pair.name;
    }
    // Each list the undo acted on is on its member again.
    if (!row.reached.empty()) {
        EXPECT_EQ(kindsIn(a.MainSpriteBitmap->filters()), kindsIn(a.MainSpriteBitmap_myFilters));
    }
    EXPECT_FALSE((a.*row.panel)->isOpen());
    EXPECT_EQ(f.status(), row.reached.empty() ? "Bevel #ff6666" : "Lumivex #666666");
}

// The two sets differ only in the text pair: blur and colour matrix sit on the containers, the
// bevels, shadows and glows on the fields.
const std::set<Pair> kWithContainers{Texture, Photo, TextContainers, VFX, Light, Smoke, Import};
const std::set<Pair> kWithTextFields{Texture, Photo, TextFields, VFX, Light, Smoke, Import};

// Kind numbers and panels do not match by name everywhere: kind 6, the gradient glow, belongs to
// PopGlowFilter, and kind 9, the plain glow, to GlowEasyFilter. Convolution reaches just three
// pairs.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FilterUndoReach,
    testing::Values(UndoRow{1, &Lumivex::PopBevelFilter, kWithTextFields},
                    UndoRow{2, &Lumivex::PopBlurFilter, kWithContainers},
                    UndoRow{3, &Lumivex::PopColorMatrixFilter, kWithContainers},
                    UndoRow{4, &Lumivex::PopConvolutionFilter, {Texture, Photo, TextContainers}},
                    UndoRow{5, &Lumivex::PopDropShadowFilter, kWithTextFields},
                    UndoRow{6, &Lumivex::PopGlowFilter, kWithTextFields},
                    UndoRow{7, &Lumivex::PopGradientBevelFilter, kWithTextFields},
                    // No distort target chosen: only the panel closes.
                    UndoRow{8, &Lumivex::PopDisplacementMapFilter, {}},
                    UndoRow{9, &Lumivex::GlowEasyFilter, kWithTextFields}));

TEST(FilterUndo, PassesOverIncompleteLayersAndTakesOnlyTheFirstOnTheVfxLayer) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    a.Light_Bitmap_Small = f.member(a.Editdisplay, 40); // changed in its panel since its Done
    a.Light_Small_myFilters = {rt::BlurFilter{3, 3, 3}};
    a.VFXInvert_Bitmap_Small = f.member(a.Editdisplay, 40);
    a.VFXInvert_Bitmap_Large = f.member(a.MainSprite, 80);
    // Two blurs of different size surround another kind. Removing the first leaves kinds 3 and 2,
    // and blurX 2 in the remaining blur identifies it as the second one.
    a.VFX_Small_myFilters = {rt::BlurFilter{1, 1, 1}, rt::ColorMatrixFilter{}, rt::BlurFilter{2, 2, 3}};
    a.VFX_Large_myFilters = a.VFX_Small_myFilters;
    a.EditdisplayBitmap_myFilters = {rt::BlurFilter{5, 5, 3}};

    f.select("EffectsList", 5);
    f.tap("PopBlurFilter_Undo");

    // The light layer has no document member, so it keeps its blur while the complete layers lose
    // theirs.
    EXPECT_EQ(a.Light_Small_myFilters.size(), 1u);
    EXPECT_EQ(kindsIn(a.VFX_Small_myFilters), (std::vector<int>{3, 2}));
    EXPECT_EQ(a.VFX_Large_myFilters.back().as<rt::BlurFilter>()->blurX, 2);
    EXPECT_TRUE(a.EditdisplayBitmap_myFilters.empty());
    EXPECT_FALSE(a.PopBlurFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
}

TEST(FilterUndo, KeepPanelLeavesThePanelOpenAndNeedsBothMembers) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    a.PopConvolutionFilter->setOpen(true);
    a.EditdisplayBitmap_myFilters = {rt::ConvolutionFilter{}, rt::BlurFilter{}};
    a.MainSpriteBitmap_myFilters = {rt::ConvolutionFilter{}};
    // The second argument keeps the panel open. Each list loses its own convolution: the preview
    // keeps its blur, the document ends empty.
    a.FilterUndo_PhotoBitmap(static_cast<int>(FilterKind::Convolution), true);
    EXPECT_TRUE(a.PopConvolutionFilter->isOpen());
    EXPECT_EQ(kindsIn(a.EditdisplayBitmap_myFilters), (std::vector<int>{2}));
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.empty());

    // A texture before its Done has no document member: nothing changes, not even the status.
    a.TextureBitmap_Small = f.member(a.Editdisplay, 40);
    a.TextureBitmap_Small_myFilters = {rt::ConvolutionFilter{}};
    a.status_text->setText("Filters", QColor(0x666666));
    a.FilterUndo_TextureBitmap(static_cast<int>(FilterKind::Convolution), true);
    EXPECT_EQ(a.TextureBitmap_Small_myFilters.size(), 1u);
    EXPECT_EQ(f.status(), "Filters #666666");
}

} // namespace
