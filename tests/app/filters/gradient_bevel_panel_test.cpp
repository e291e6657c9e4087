/*
 * Checks the gradient bevel panel from choosing a target to Done and Undo. An accepted target
 * enables the sliders, loads that layer's defaults and lays a bevel on its preview and document
 * members at once; later slider moves replace it. A refused target lays nothing and reports why.
 * The table tests cover each layer with both members, with none and with the preview alone, and
 * the closing tests cover reopening, rounding and the order within a filter list.
 */
#include "app/layer_states.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"

#include <vector>

namespace {

using fixtures::LayerState;
using fixtures::only;
using fixtures::OpenPhotoApp;

constexpr int kEntry = 8;

// The order is a contract: the expected numbers in the refusal test are listed in this sequence,
// from distance to the fourth ratio.
std::vector<rt::Slider*> sliders(Lumivex& a) {
    return {a.PopGradientBevelFilter_Distance, a.PopGradientBevelFilter_Angle,
            a.PopGradientBevelFilter_blur,     a.PopGradientBevelFilter_Alpha,
            a.PopGradientBevelFilter_Ratios_A, a.PopGradientBevelFilter_Ratios_B,
            a.PopGradientBevelFilter_Ratios_C, a.PopGradientBevelFilter_Ratios_D};
}

std::vector<double> values(Lumivex& a) {
    std::vector<double> v;
    for (rt::Slider* s : sliders(a))
        v.push_back(s->value());
    return v;
}

// With false it asks that all are disabled, which is stricter than the negation of the call with
// true: one slider in the wrong state fails either form.
bool allEnabled(Lumivex& a, bool enabled) {
    for (rt::Slider* s : sliders(a))
        if (s->isEnabled() != enabled) return false;
    return true;
}

void choose(OpenPhotoApp& f, int target) {
    f.select("EffectsList", kEntry);
    // Opening leaves the list at 0, so the detour through the photo makes the selection of 0 a
    // real change. It also means that the photo already carries a bevel in that case.
    if (target == 0) f.select("PopGradientBevelFilter_ApplyList", 1);
    f.select("PopGradientBevelFilter_ApplyList", target);
}

// Document 800 wide, preview 540 (PreviewScale 0.675); bitmap layers 50 / 200 wide.
struct AcceptRow {
    const char* name;
    int target;
    // Preview measures are the document's times the layer's scale. For the photo 80 × 0.675 = 54
    // and 50 × 0.675 = 33.75. The imported picture uses its own bitmaps, 50 / 200 = 0.25, so 20
    // becomes 5 and 50 becomes 12.5.
    double previewDistance, documentDistance, previewBlur, documentBlur, angle;
    std::vector<double> ratios;
};

class GradientBevelAccept : public testing::TestWithParam<AcceptRow> {};

TEST_P(GradientBevelAccept, LaysAnInnerBevelOnBothMembersWithTheLayersDefaults) {
    const AcceptRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, row.target, LayerState::Complete);
    // No slider is moved after this, so every number checked below comes from the defaults that
    // the choice loads.
    choose(f, row.target);

    EXPECT_EQ(f.status(), "Gradient #666666");
    EXPECT_TRUE(allEnabled(a, true));
    const fixtures::LayerPair layer = fixtures::styleLayer(a, row.target);
    const auto* preview = only<rt::GradientBevelFilter>(*layer.previewList);
    const auto* document = only<rt::GradientBevelFilter>(*layer.documentList);
    ASSERT_TRUE(preview && document);
    EXPECT_DOUBLE_EQ(preview->distance, row.previewDistance);
    EXPECT_DOUBLE_EQ(document->distance, row.documentDistance);
    EXPECT_DOUBLE_EQ(preview->blurX, row.previewBlur);
    EXPECT_DOUBLE_EQ(preview->blurY, row.previewBlur);
    EXPECT_DOUBLE_EQ(document->blurX, row.documentBlur);
    EXPECT_DOUBLE_EQ(document->blurY, row.documentBlur);
    // Angle, gradient and strength do not depend on size and must be the same on both members;
    // only distance and blur are scaled.
    for (const rt::GradientBevelFilter* bevel : {preview, document}) {
        EXPECT_EQ(bevel->angle, row.angle);
        EXPECT_EQ(bevel->gradient.ratios, row.ratios);
        EXPECT_EQ(bevel->gradient.alphas, std::vector<double>(4, 0.7));
        EXPECT_EQ(bevel->gradient.colors.size(), 4u);
        EXPECT_EQ(bevel->strength, 1);
        EXPECT_EQ(bevel->quality, 3);
        EXPECT_EQ(bevel->type, rt::BevelType::Inner);
        EXPECT_FALSE(bevel->knockout);
    }
    // The lists are the app's record and the members are what gets drawn, so the bevel has to
    // reach both.
    EXPECT_TRUE(only<rt::GradientBevelFilter>(layer.preview->filters()));
    EXPECT_TRUE(only<rt::GradientBevelFilter>(layer.document->filters()));
}

const std::vector<double> kRatios{0, 99, 143, 255};

INSTANTIATE_TEST_SUITE_P(
    Targets, GradientBevelAccept,
    testing::Values(AcceptRow{"Photo", 1, 54, 80, 33.75, 50, 120, kRatios},
                    AcceptRow{"Texture", 2, 54, 80, 33.75, 50, 120, kRatios},
                    // The text halves both measures and passes its unsorted ratios as they are.
                    AcceptRow{"Text", 3, 33.75, 50, 20.25, 30, 0, {102, 99, 143, 0}},
                    AcceptRow{"VFX", 4, 54, 80, 40.5, 60, 0, kRatios},
                    AcceptRow{"Light", 5, 54, 80, 40.5, 60, 0, kRatios},
                    AcceptRow{"Smoke", 6, 54, 80, 40.5, 60, 0, kRatios},
                    AcceptRow{"Import", 7, 5, 20, 12.5, 50, 120, kRatios}),
    [](const auto& info) { return std::string(info.param.name); });

// One status text per row: from the choice itself when the layer is absent, from the later build
// when only the preview exists.
struct RefusalRow {
    const char* name;
    int target;
    LayerState state;
    const char* status;
};

class GradientBevelRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(GradientBevelRefusal, LaysNothing) {
    const RefusalRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, row.target, row.state);
    choose(f, row.target);

    if (row.state == LayerState::Absent) {
        // A refusal at the choice is shown in #ff6666.
        EXPECT_EQ(f.status(), std::string(row.status) + " #ff6666");
        EXPECT_TRUE(allEnabled(a, false));
        // The refusal also resets the sliders. In the SelectTarget row the photo had just been
        // given distance 80 and angle 120, yet the panel must show 100 and 0.
        EXPECT_EQ(values(a), (std::vector<double>{100, 0, 60, 0.7, 0, 99, 143, 255}));
    } else {
        // Accepted on the preview member alone: the title replaces the apply's refusal at once.
        EXPECT_EQ(f.status(), "Gradient #666666");
        EXPECT_TRUE(allEnabled(a, true));
        // Any slider move triggers a new build, which finds no document member and puts its
        // refusal back over the title.
        f.slide("PopGradientBevelFilter_Distance", 50);
        // The build replaces the words and leaves the title's colour #666666 in place.
        EXPECT_EQ(f.status(), std::string(row.status) + " #666666");
    }
    // Target 0 stands for no layer, so it has no lists to look at.
    if (row.target > 0) {
        const fixtures::LayerPair layer = fixtures::styleLayer(a, row.target);
        EXPECT_TRUE(layer.previewList->empty());
        EXPECT_TRUE(layer.documentList->empty());
    }
}

// The texts are compared exactly: for the VFX layer the choice's message ends with a full stop and
// the build's does not.
INSTANTIATE_TEST_SUITE_P(
    Targets, GradientBevelRefusal,
    testing::Values(
        RefusalRow{"SelectTarget", 0, LayerState::Absent, "Select target"},
        RefusalRow{"Texture", 2, LayerState::Absent, "Texture is not available"},
        RefusalRow{"Text", 3, LayerState::Absent, "Text is not available"},
        RefusalRow{"VFX", 4, LayerState::Absent, "VFX Layer is not available yet."},
        RefusalRow{"Light", 5, LayerState::Absent, "Light Layer is not available yet."},
        RefusalRow{"Smoke", 6, LayerState::Absent, "Smoke Layer is not available yet."},
        RefusalRow{"Import", 7, LayerState::Absent, "Imported Photo is not available yet."},
        RefusalRow{"TexturePreviewOnly", 2, LayerState::PreviewOnly, "Texture is not available"},
        RefusalRow{"TextPreviewOnly", 3, LayerState::PreviewOnly, "Text is not available"},
        RefusalRow{"VFXPreviewOnly", 4, LayerState::PreviewOnly, "VFX Layer is not available yet"},
        RefusalRow{"LightPreviewOnly", 5, LayerState::PreviewOnly, "Light Layer is not available yet."},
        RefusalRow{"SmokePreviewOnly", 6, LayerState::PreviewOnly, "Smoke Layer is not available yet."},
        RefusalRow{"ImportPreviewOnly", 7, LayerState::PreviewOnly, "Imported Photo is not available yet."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientBevelPanel, OpensAtTargetZeroWithSlidersDisabledAndSwatchesEnabled) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    choose(f, 1);
    // A value that is no layer's default, so finding 40 after reopening shows that opening keeps
    // the sliders as they were left.
    f.slide("PopGradientBevelFilter_Distance", 40);
    f.tap("PopGradientBevelFilter_Done");
    EXPECT_FALSE(a.PopGradientBevelFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    ASSERT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);

    // Both text and colour are spoiled here, so opening has to set the two of them.
    a.status_text->setText("x", QColor(0xff6666));
    f.select("EffectsList", kEntry);
    EXPECT_TRUE(a.PopGradientBevelFilter->isOpen());
    EXPECT_EQ(f.status(), "Gradient #666666");
    EXPECT_EQ(a.PopGradientBevelFilter_ApplyList->selectedIndex(), 0);
    EXPECT_TRUE(allEnabled(a, false));
    EXPECT_EQ(a.PopGradientBevelFilter_Distance->value(), 40);
    // The swatches stay usable without a target, unlike the sliders, so colours can be picked
    // beforehand.
    EXPECT_TRUE(a.PopGradientBevelFilter_color_A->isEnabled());
    EXPECT_TRUE(a.PopGradientBevelFilter_color_D->isEnabled());
    // The filter laid before Done stays live.
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);
}

TEST(GradientBevelPanel, BlurIsReadWholeButHalvedWithItsFractionOnTheText) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.addTextLayer();
    choose(f, 1);
    f.slide("PopGradientBevelFilter_blur", 10.8);
    // The fraction is cut off, not rounded: 10.8 gives 10, where rounding would give 11.
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.back().as<rt::GradientBevelFilter>()->blurX, 10);

    f.select("PopGradientBevelFilter_ApplyList", 3);
    f.slide("PopGradientBevelFilter_blur", 61);
    // The halving for the text keeps its fraction: 61 / 2 = 30.5, not 30.
    EXPECT_EQ(a.TextField_Large_StyleFilters.back().as<rt::GradientBevelFilter>()->blurX, 30.5);
    // The photo keeps its own bevel; the text containers' lists are never touched.
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);
    EXPECT_TRUE(a.TextField_Large_myFilters.empty());
}

TEST(GradientBevelPanel, ApplyingAgainMovesTheBevelBehindOtherKinds) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    choose(f, 1);
    // Added to the document list alone, behind the bevel, so the list is bevel then blur before
    // the next apply.
    a.MainSpriteBitmap_myFilters.push_back(rt::BlurFilter{2, 2, 1});
    // Applying removes the old bevel and appends the new one, which turns the order into blur,
    // then bevel with angle 45.
    f.slide("PopGradientBevelFilter_Angle", 45);
    ASSERT_EQ(a.MainSpriteBitmap_myFilters.size(), 2u);
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters[0].is<rt::BlurFilter>());
    EXPECT_EQ(a.MainSpriteBitmap_myFilters[1].as<rt::GradientBevelFilter>()->angle, 45);
    // The member must carry the whole list, including the blur that the panel did not lay.
    EXPECT_EQ(a.MainSpriteBitmap->filters().size(), 2u);

    // Undo takes out the bevel and leaves the blur. The preview list never had a blur, so it ends
    // empty.
    f.tap("PopGradientBevelFilter_Undo");
    EXPECT_FALSE(a.PopGradientBevelFilter->isOpen());
    ASSERT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters[0].is<rt::BlurFilter>());
    EXPECT_TRUE(a.EditdisplayBitmap_myFilters.empty());
}

} // namespace
