#include "app/open_photo_app.h"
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

std::vector<int> kindsIn(const rt::FilterList& list) {
    std::vector<int> kinds;
    for (const rt::Filter& f : list)
        kinds.push_back(static_cast<int>(lumivex::kindOf(f)));
    return kinds;
}

std::vector<int> allBut(int kind) {
    std::vector<int> kinds;
    for (int k = 1; k <= 9; ++k)
        if (k != kind) kinds.push_back(k);
    return kinds;
}

enum Pair { Texture, Photo, TextContainers, TextFields, VFX, Light, Smoke, Import, PairCount };

struct PairLists {
    const char* name;
    rt::FilterList Lumivex::*preview;
    rt::FilterList Lumivex::*document;
};

const PairLists kPairs[PairCount] = {
    {"texture", &Lumivex::TextureBitmap_Small_myFilters, &Lumivex::TextureBitmap_Large_myFilters},
    {"photo", &Lumivex::EditdisplayBitmap_myFilters, &Lumivex::MainSpriteBitmap_myFilters},
    {"text containers", &Lumivex::TextField_Small_myFilters, &Lumivex::TextField_Large_myFilters},
    {"text fields", &Lumivex::TextField_Small_StyleFilters, &Lumivex::TextField_Large_StyleFilters},
    {"vfx", &Lumivex::VFX_Small_myFilters, &Lumivex::VFX_Large_myFilters},
    {"light", &Lumivex::Light_Small_myFilters, &Lumivex::Light_Large_myFilters},
    {"smoke", &Lumivex::Smoke_Small_myFilters, &Lumivex::Smoke_Large_myFilters},
    {"import", &Lumivex::Import_Small_myFilters, &Lumivex::Import_Large_myFilters},
};

// Every layer complete, every list holding one filter of each kind.
void completeEveryLayer(OpenPhotoApp& f) {
    Lumivex& a = f.app();
    a.TextureBitmap_Small = f.member(a.Editdisplay, 40);
    a.TextureBitmap_Large = f.member(a.MainSprite, 80);
    f.addTextLayer();
    a.VFXInvert_Bitmap_Small = f.member(a.Editdisplay, 40);
    a.VFXInvert_Bitmap_Large = f.member(a.MainSprite, 80);
    a.Light_Bitmap_Small = f.member(a.Editdisplay, 40);
    a.Light_Bitmap_Large = f.member(a.MainSprite, 80);
    a.Smoke_Bitmap_Small = f.member(a.Editdisplay, 40);
    a.Smoke_Bitmap_Large = f.member(a.MainSprite, 80);
    a.Import_Bitmap_Small = f.member(a.Editdisplay, 40);
    a.Import_Bitmap_Large = f.member(a.MainSprite, 80);
    for (const PairLists& pair : kPairs) {
        a.*pair.preview = everyKind();
        a.*pair.document = everyKind();
    }
}

struct UndoRow {
    int kind;
    rt::PopUpPanel* Lumivex::*panel;
    std::set<Pair> reached;
};

class FilterUndoReach : public testing::TestWithParam<UndoRow> {};

TEST_P(FilterUndoReach, RemovesTheKindFromEveryCompleteLayerItReaches) {
    const UndoRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    completeEveryLayer(f);
    (a.*row.panel)->setOpen(true);
    a.status_text->setText("Bevel", QColor(0xff6666));

    EXPECT_TRUE(a.FilterUndo(row.kind));

    for (int p = 0; p < PairCount; ++p) {
        const PairLists& pair = kPairs[p];
        const bool reached = row.reached.count(static_cast<Pair>(p)) > 0;
        const std::vector<int> expected = reached ? allBut(row.kind) : kindsIn(everyKind());
        EXPECT_EQ(kindsIn(a.*pair.preview), expected) << pair.name;
        EXPECT_EQ(kindsIn(a.*pair.document), expected) << pair.name;
    }
    // Each list the undo acted on is on its member again.
    if (!row.reached.empty()) {
        EXPECT_EQ(kindsIn(a.MainSpriteBitmap->filters()), kindsIn(a.MainSpriteBitmap_myFilters));
    }
    EXPECT_FALSE((a.*row.panel)->isOpen());
    EXPECT_EQ(f.status(), row.reached.empty() ? "Bevel #ff6666" : "Lumivex #666666");
}

const std::set<Pair> kWithContainers{Texture, Photo, TextContainers, VFX, Light, Smoke, Import};
const std::set<Pair> kWithTextFields{Texture, Photo, TextFields, VFX, Light, Smoke, Import};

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
    a.VFX_Small_myFilters = {rt::BlurFilter{1, 1, 1}, rt::ColorMatrixFilter{}, rt::BlurFilter{2, 2, 3}};
    a.VFX_Large_myFilters = a.VFX_Small_myFilters;
    a.EditdisplayBitmap_myFilters = {rt::BlurFilter{5, 5, 3}};

    f.select("EffectsList", 5);
    f.tap("PopBlurFilter_Undo");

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
