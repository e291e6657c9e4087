/*
 * Checks how the gradient bevel and gradient glow panels trade their four colours with a separate
 * colour window. Tapping a swatch opens the window, its sliders change the stops, and OK hands the
 * colours back to the swatches. With no target chosen nothing else happens; with an accepted
 * target the preview and document filters are rebuilt at once. Each test runs for both panels
 * through a ColourRow.
 */
#include "app/open_photo_app.h"
#include "runtime/ui/Swatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <vector>

namespace {

using fixtures::OpenPhotoApp;

// Both four-stop panels exchange their colours with their own window the same way.
struct ColourRow {
    const char* name;
    int entry;
    const char* targetList;
    const char* window;
    // A letter from A to D is appended to get the name of a swatch to tap.
    const char* swatchPrefix;
    std::vector<rt::Swatch * Lumivex::*> swatches;
    // Plain function pointers, so that one row type can serve two filter classes; the templates
    // below supply them.
    bool (*hasFilter)(const rt::FilterList&);
    std::vector<std::uint32_t> (*colours)(const rt::FilterList&);
};

// Insists on a single entry, so applying again must replace the old filter and not add another.
template <typename T> bool hasKind(const rt::FilterList& list) {
    return list.size() == 1 && list.front().is<T>();
}

// The list must not be empty and must end with a T, since the result of the cast is used without a
// check.
template <typename T> std::vector<std::uint32_t> coloursOf(const rt::FilterList& list) {
    return list.back().as<T>()->gradient.colors;
}

class GradientColours : public testing::TestWithParam<ColourRow> {
protected:
    std::vector<unsigned> swatchColours(Lumivex& a) {
        std::vector<unsigned> out;
        for (auto field : GetParam().swatches)
            out.push_back((a.*field)->rgb());
        return out;
    }

    // Opens the window from the third swatch and makes colour B 0x0500ff.
    void recolourB(OpenPhotoApp& f) {
        // The window opens from swatch C yet B is edited, which shows that it offers all stops
        // whichever swatch was tapped. The sliders 5, 0 and 255 make 0x0500ff.
        f.tap(swatchName(2).c_str());
        f.slide("rSliderB", 5);
        f.slide("gSliderB", 0);
        f.slide("bSliderB", 255);
        ok(f);
    }

    // The closed window goes at the next turn of the event loop, as it does in the app.
    void ok(OpenPhotoApp& f) {
        f.tap((std::string(GetParam().window) + "_OK").c_str());
        // Qt runs deferred deletions from an event loop, which these tests do not enter between
        // taps. Without this call the closed window would still exist when the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string swatchName(int index) { return std::string(GetParam().swatchPrefix) + char('A' + index); }
};

TEST_P(GradientColours, CommitAtTargetZeroOnlyRecoloursTheSwatches) {
    const ColourRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", row.entry);
    // An arbitrary text and colour that must survive, proving that no apply took place.
    a.status_text->setText("kept", QColor(0x123456));
    std::vector<unsigned> want = swatchColours(a);
    // Index 1 is swatch B; the other three must come back as they were.
    want[1] = 0x0500ff;

    recolourB(f);
    EXPECT_EQ(swatchColours(a), want);
    EXPECT_EQ(f.status(), "kept #123456");
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.empty());
    EXPECT_TRUE(a.EditdisplayBitmap_myFilters.empty());
}

TEST_P(GradientColours, CommitOnAnAcceptedTargetAppliesTheNewStopsAtOnce) {
    const ColourRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", row.entry);
    f.select(row.targetList, 1);
    ASSERT_TRUE(row.hasFilter(a.MainSpriteBitmap_myFilters));
    const std::vector<unsigned> start = swatchColours(a);
    // Copied into the element type of the gradient's colours so that the two vectors can be
    // compared.
    std::vector<std::uint32_t> want(start.begin(), start.end());
    EXPECT_EQ(row.colours(a.MainSpriteBitmap_myFilters), want);

    // OK with no slider moved hands the colours back unchanged and still applies.
    f.tap(swatchName(0).c_str());
    ok(f);
    EXPECT_EQ(row.colours(a.MainSpriteBitmap_myFilters), want);

    recolourB(f);
    want[1] = 0x0500ff;
    EXPECT_TRUE(row.hasFilter(a.MainSpriteBitmap_myFilters));
    EXPECT_EQ(row.colours(a.MainSpriteBitmap_myFilters), want);
    // The preview must follow in the same commit, without Done.
    EXPECT_EQ(row.colours(a.EditdisplayBitmap_myFilters), want);
}

// The second row's controls are named after the glow, but the filter it lays is the gradient glow.
INSTANTIATE_TEST_SUITE_P(
    Panels, GradientColours,
    testing::Values(
        ColourRow{"GradientBevel",
                  8,
                  "PopGradientBevelFilter_ApplyList",
                  "GradientBevelFilter_Color",
                  "PopGradientBevelFilter_color_",
                  {&Lumivex::PopGradientBevelFilter_color_A, &Lumivex::PopGradientBevelFilter_color_B,
                   &Lumivex::PopGradientBevelFilter_color_C, &Lumivex::PopGradientBevelFilter_color_D},
                  hasKind<rt::GradientBevelFilter>,
                  coloursOf<rt::GradientBevelFilter>},
        ColourRow{"GradientGlow",
                  9,
                  "PopGlowFilter_ApplyList",
                  "GlowFilter_Color",
                  "PopGlowFilter_color_",
                  {&Lumivex::PopGlowFilter_color_A, &Lumivex::PopGlowFilter_color_B,
                   &Lumivex::PopGlowFilter_color_C, &Lumivex::PopGlowFilter_color_D},
                  hasKind<rt::GradientGlowFilter>,
                  coloursOf<rt::GradientGlowFilter>}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
