/*
 * Drives the gradient glow panel of a running photo app through its lists, sliders and buttons,
 * then reads back the status line, the slider values and the filters on the layers. Choosing a
 * target writes default slider values and lays a glow on the preview and the document copy of that
 * layer; a later slider move applies it again. One table covers targets that accept the glow,
 * another those that refuse it, and the single tests cover computed alphas, repeated choices, undo
 * and reopening. The panel has to be opened before a target is chosen, because opening puts the
 * target back to 0. Each test builds its own app, so no state passes between them.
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

// Row of EffectsList that opens the glow panel.
constexpr int kEntry = 9;

// The order here is a contract: values() and the rows' slider vectors follow it, and the four
// ratios must stay last because the accept test cuts them off from position 4.
std::vector<rt::Slider*> sliders(Lumivex& a) {
    return {a.PopGlowFilter_Distance, a.PopGlowFilter_Angle,    a.PopGlowFilter_blur,
            a.PopGlowFilter_Alpha,    a.PopGlowFilter_Ratios_A, a.PopGlowFilter_Ratios_B,
            a.PopGlowFilter_Ratios_C, a.PopGlowFilter_Ratios_D};
}

std::vector<double> values(Lumivex& a) {
    std::vector<double> v;
    for (rt::Slider* s : sliders(a))
        v.push_back(s->value());
    return v;
}

bool allEnabled(Lumivex& a, bool enabled) {
    for (rt::Slider* s : sliders(a))
        if (s->isEnabled() != enabled) return false;
    return true;
}

// Opening already leaves the target list at 0, so a test of target 0 goes to 1 first; that way the
// step back to 0 is a real change of selection.
void choose(OpenPhotoApp& f, int target) {
    f.select("EffectsList", kEntry);
    if (target == 0) f.select("PopGlowFilter_ApplyList", 1);
    f.select("PopGlowFilter_ApplyList", target);
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
    // The assertion leaves just this helper, not the calling test, but it does keep the loop from
    // indexing past the shorter vector.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << "at " << i;
}

// Document 800 wide, preview 540 (PreviewScale 0.675); bitmap layers 50 / 200 wide. Distance is slid to
// 100 after the choice, so the per-mille and pixel measures part.
struct AcceptRow {
    const char* name;
    int target;
    rt::BevelType type;
    std::vector<double> sliders; // after the choice, before the distance is slid
    // Expected results once the distance is at 100. Photo and texture take it per mille of the
    // canvas width: 100 * 540 / 1000 = 54 and 100 * 800 / 1000 = 80. The outer layers take it as
    // pixels, 100 in the document and 100 * 0.675 = 67.5 in the preview. Blur is scaled the same
    // way for both kinds: 255 gives 172.125 and 72 gives 48.6.
    double previewDistance, documentDistance, previewBlur, documentBlur;
    std::vector<double> alphas;
};

class GradientGlowAccept : public testing::TestWithParam<AcceptRow> {};

TEST_P(GradientGlowAccept, ChoiceWritesTheLayersDefaultsAndLaysItsGlow) {
    const AcceptRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, row.target, LayerState::Complete);
    // A value other than the default, so that the 0 expected in every row proves the choice wrote
    // the angle.
    a.PopGlowFilter_Angle->setValue(30);
    choose(f, row.target);

    EXPECT_EQ(f.status(), "Glow #666666");
    EXPECT_TRUE(allEnabled(a, true));
    expectNear(values(a), row.sliders);
    const fixtures::LayerPair layer = fixtures::styleLayer(a, row.target);
    // Has to hold before the next line dereferences the same lookup.
    ASSERT_TRUE(only<rt::GradientGlowFilter>(*layer.documentList));
    EXPECT_EQ(only<rt::GradientGlowFilter>(*layer.documentList)->distance, 0);

    // The default distance is 0, which would look the same under either measure; 100 tells them
    // apart.
    f.slide("PopGlowFilter_Distance", 100);
    EXPECT_EQ(f.status(), "Glow #666666");
    const auto* preview = only<rt::GradientGlowFilter>(*layer.previewList);
    const auto* document = only<rt::GradientGlowFilter>(*layer.documentList);
    ASSERT_TRUE(preview && document);
    EXPECT_DOUBLE_EQ(preview->distance, row.previewDistance);
    EXPECT_DOUBLE_EQ(document->distance, row.documentDistance);
    EXPECT_DOUBLE_EQ(preview->blurX, row.previewBlur);
    EXPECT_DOUBLE_EQ(preview->blurY, row.previewBlur);
    EXPECT_DOUBLE_EQ(document->blurX, row.documentBlur);
    EXPECT_DOUBLE_EQ(document->blurY, row.documentBlur);
    // Skips distance, angle, blur and alpha; what remains are the four ratio sliders, which must
    // reach the gradient unchanged.
    const std::vector<double> ratios(row.sliders.begin() + 4, row.sliders.end());
    for (const rt::GradientGlowFilter* glow : {preview, document}) {
        EXPECT_EQ(glow->type, row.type);
        EXPECT_EQ(glow->angle, 0);
        // The outer alphas come from subtraction, so they are compared with a tolerance, while the
        // ratios are compared exactly.
        expectNear(glow->gradient.alphas, row.alphas);
        EXPECT_EQ(glow->gradient.ratios, ratios);
        EXPECT_EQ(glow->gradient.colors.size(), 4u);
        EXPECT_EQ(glow->strength, 1);
        EXPECT_EQ(glow->quality, 3);
        EXPECT_FALSE(glow->knockout);
    }
    // The stored lists are not enough: the filter must also have been handed to the objects on
    // display.
    EXPECT_TRUE(only<rt::GradientGlowFilter>(layer.preview->filters()));
    EXPECT_TRUE(only<rt::GradientGlowFilter>(layer.document->filters()));
}

// Values in the order of sliders(): distance, angle, blur, alpha, then the four ratios.
const std::vector<double> kFullPicture{0, 0, 255, 0.7, 90, 190, 220, 255};
const std::vector<double> kOuter{0, 0, 72, 0.8, 0, 0, 26, 36};
const std::vector<double> kOuterAlphas{0, 0.3, 0.5, 0.8};

INSTANTIATE_TEST_SUITE_P(
    Targets, GradientGlowAccept,
    testing::Values(
        AcceptRow{"Photo", 1, rt::BevelType::Inner, kFullPicture, 54, 80, 172.125, 255, {0.7, 0.7, 0.7, 0.7}},
        AcceptRow{"Texture",
                  2,
                  rt::BevelType::Inner,
                  {0, 0, 30, 0.7, 90, 190, 220, 255},
                  54,
                  80,
                  20.25,
                  30,
                  {0.7, 0.7, 0.7, 0.7}},
        AcceptRow{"Text", 3, rt::BevelType::Outer, kOuter, 67.5, 100, 48.6, 72, kOuterAlphas},
        AcceptRow{"VFX", 4, rt::BevelType::Outer, kOuter, 67.5, 100, 48.6, 72, kOuterAlphas},
        AcceptRow{"Light", 5, rt::BevelType::Outer, kOuter, 67.5, 100, 48.6, 72, kOuterAlphas},
        AcceptRow{"Smoke", 6, rt::BevelType::Outer, kOuter, 67.5, 100, 48.6, 72, kOuterAlphas},
        // The imported photo keeps the outer layers' alpha and measures by its own members.
        AcceptRow{"Import",
                  7,
                  rt::BevelType::Inner,
                  {0, 0, 255, 0.8, 90, 190, 220, 255},
                  5,
                  20,
                  63.75,
                  255,
                  {0.8, 0.8, 0.8, 0.8}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalRow {
    const char* name;
    int target;
    // Absent is refused at the choice; PreviewOnly passes the choice and is refused when the glow
    // is applied.
    LayerState state;
    // The message without its tone, which the test appends according to the state.
    const char* status;
};

class GradientGlowRefusal : public testing::TestWithParam<RefusalRow> {};

TEST_P(GradientGlowRefusal, LaysNothing) {
    const RefusalRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, row.target, row.state);
    choose(f, row.target);

    if (row.state == LayerState::Absent) {
        EXPECT_EQ(f.status(), std::string(row.status) + " #ff6666");
        // Apart from the import, every refused target ends on the same eight values, with a first
        // ratio of 0 where an accepted photo shows 90.
        EXPECT_TRUE(allEnabled(a, false));
        // Only the imported photo's check comes after the outer layers' defaults.
        EXPECT_EQ(values(a),
                  row.target == 7 ? kOuter : (std::vector<double>{0, 0, 255, 0.7, 0, 190, 220, 255}));
    } else {
        // With just the preview half present the choice still ends on the panel title, so the
        // refusal becomes visible at the next slider move, in the title's tone.
        EXPECT_EQ(f.status(), "Glow #666666");
        EXPECT_TRUE(allEnabled(a, true));
        f.slide("PopGlowFilter_Alpha", 0.5);
        EXPECT_EQ(f.status(), std::string(row.status) + " #666666");
    }
    // Target 0 stands for no layer, so there are no lists to look up.
    if (row.target > 0) {
        const fixtures::LayerPair layer = fixtures::styleLayer(a, row.target);
        EXPECT_TRUE(layer.previewList->empty());
        EXPECT_TRUE(layer.documentList->empty());
    }
}

// The wording depends on the step that refuses: the text layer is "Text Layer" at the choice and
// "Text" at the apply, and VFX loses its full stop at the apply.
INSTANTIATE_TEST_SUITE_P(
    Targets, GradientGlowRefusal,
    testing::Values(
        RefusalRow{"SelectTarget", 0, LayerState::Absent, "Select target"},
        RefusalRow{"Texture", 2, LayerState::Absent, "Texture is not available"},
        RefusalRow{"Text", 3, LayerState::Absent, "Text Layer is not available"},
        RefusalRow{"VFX", 4, LayerState::Absent, "VFX Layer is not available yet."},
        RefusalRow{"Light", 5, LayerState::Absent, "Light Layer is not available yet."},
        RefusalRow{"Smoke", 6, LayerState::Absent, "Smoke Layer is not available yet."},
        RefusalRow{"Import", 7, LayerState::Absent, "Imported Photo is not available yet."},
        RefusalRow{"TexturePreviewOnly", 2, LayerState::PreviewOnly, "Texture is not available"},
        RefusalRow{"TextPreviewOnly", 3, LayerState::PreviewOnly, "Text is not available"},
        RefusalRow{"VFXPreviewOnly", 4, LayerState::PreviewOnly, "VFX Layer is not available yet"},
        RefusalRow{"ImportPreviewOnly", 7, LayerState::PreviewOnly, "Imported Photo is not available yet."}),
    [](const auto& info) { return std::string(info.param.name); });

// With the slider at 0.7 the first stop is 0.7 - 0.8 = -0.1, and it must arrive in the filter
// without being clamped to 0.
TEST(GradientGlowPanel, OuterStopAlphasGoBelowZeroAsComputed) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.addTextLayer();
    choose(f, 3);
    f.slide("PopGlowFilter_Alpha", 0.7);
    expectNear(a.TextField_Large_StyleFilters.back().as<rt::GradientGlowFilter>()->gradient.alphas,
               {-0.1, 0.2, 0.4, 0.7});
    // The fraction is dropped from the blur, so 10.6 arrives as 10.
    f.slide("PopGlowFilter_blur", 10.6);
    EXPECT_EQ(a.TextField_Large_StyleFilters.back().as<rt::GradientGlowFilter>()->blurX, 10);
    // The text's glow belongs in its style list; the other list must stay untouched.
    EXPECT_TRUE(a.TextField_Large_myFilters.empty());
}

TEST(GradientGlowPanel, ChoosingATargetAgainRebuildsItsGlowFromTheDefaults) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, 2, LayerState::Complete);
    choose(f, 1);
    f.slide("PopGlowFilter_Angle", 45);
    // Goes in ahead of the glow, giving blur then glow. Choosing the photo again must replace the
    // glow alone, so the size stays 2 and the blur stays first.
    a.MainSpriteBitmap_myFilters.insert(a.MainSpriteBitmap_myFilters.begin(), rt::BlurFilter{2, 2, 1});
    f.select("PopGlowFilter_ApplyList", 2);
    f.select("PopGlowFilter_ApplyList", 1);
    ASSERT_EQ(a.MainSpriteBitmap_myFilters.size(), 2u);
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters[0].is<rt::BlurFilter>());
    // Back at the default, not the 45 set before the targets were switched.
    EXPECT_EQ(a.MainSpriteBitmap_myFilters[1].as<rt::GradientGlowFilter>()->angle, 0);
    EXPECT_EQ(a.EditdisplayBitmap_myFilters.size(), 1u);
    EXPECT_EQ(a.TextureBitmap_Large_myFilters.size(), 1u);

    // Undo reaches beyond the selected target: the glow also leaves the texture, which was chosen
    // earlier. The foreign blur on the photo survives.
    f.tap("PopGlowFilter_Undo");
    EXPECT_FALSE(a.PopGlowFilter->isOpen());
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);
    EXPECT_TRUE(a.TextureBitmap_Large_myFilters.empty());
}

TEST(GradientGlowPanel, OpensAtTargetZeroAndALayerThatGoesAwayRefusesTheNextApply) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, 4, LayerState::Complete);
    choose(f, 4);
    ASSERT_EQ(a.VFX_Large_myFilters.size(), 1u);
    // The layer goes away while its target is still selected, so the check made at each apply has
    // to catch it.
    Lumivex::freeMember(a.VFXInvert_Bitmap_Large);
    f.slide("PopGlowFilter_Angle", 10);
    EXPECT_EQ(f.status(), "VFX Layer is not available yet #666666");
    EXPECT_TRUE(allEnabled(a, true));

    f.tap("PopGlowFilter_Done");
    EXPECT_EQ(f.status(), "Lumivex #666666");
    f.select("EffectsList", kEntry);
    EXPECT_EQ(f.status(), "Glow #666666");
    EXPECT_EQ(a.PopGlowFilter_ApplyList->selectedIndex(), 0);
    EXPECT_TRUE(allEnabled(a, false));
    // Opening resets the target and disables the sliders but leaves their values alone; the swatch
    // stays enabled even at target 0.
    EXPECT_EQ(a.PopGlowFilter_Angle->value(), 10);
    EXPECT_TRUE(a.PopGlowFilter_color_B->isEnabled());
}

} // namespace
