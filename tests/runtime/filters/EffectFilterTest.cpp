/*
 * Checks glow, shadow, bevel and their gradient variants against a model written directly from
 * their formulas. The model blurs the source's alpha, turns the blurred mask into an effect
 * colour, and composes that with the source through place; expectEverywhere then compares each
 * pixel of the filter's result. Smaller tests pin down single pixels, the gradient table, and how
 * far each kind of filter grows its rectangle. Effect colours run from 0 to 1 while pixels run
 * from 0 to 255, so place converts between the two.
 */
#include "FilterFixtures.h"
#include "runtime/filters/GradientTable.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace rt;
using namespace fixtures;

namespace {

// Premultiplied effect colour 0..1 per channel in the order B, G, R, A.
using Colour = std::array<double, 4>;

// Blue sits in the lowest byte of rgb and comes first in the result. For 0x20C040 at alpha 0.5,
// blue is 0x40 / 255 * 0.5, about 0.125.
Colour solid(std::uint32_t rgb, double alpha) {
    return {(rgb & 255) / 255.0 * alpha, ((rgb >> 8) & 255) / 255.0 * alpha,
            ((rgb >> 16) & 255) / 255.0 * alpha, alpha};
}

enum class Place { Beneath, Atop, Over };

// Source S and effect E: beneath E·(1 − αs) + S; atop E·αs + S·(1 − αE); over E + S·(1 − αE).
Px place(std::uint32_t source, Colour e, Place p, bool knockout) {
    const Px s = toPx(source);
    const double as = s[3] / 255;
    // k scales the effect and keep scales the source.
    double k = 1, keep = 1;
    if (p == Place::Beneath) k = 1 - as;
    if (p == Place::Atop) k = as, keep = 1 - e[3];
    if (p == Place::Over) keep = 1 - e[3];
    // Knockout removes the source but leaves k alone, so the effect is still cut by the source's
    // shape: under an opaque pixel, Beneath has k = 0 and the result is empty.
    if (knockout) keep = 0;
    Px out{};
    for (int c = 0; c < 4; ++c)
        out[c] = e[c] * k * 255 + s[c] * keep;
    return out;
}

// The domain has to contain the whole picture. Callers widen it by 20 pixels so that neither the
// blur nor a shifted sample runs off its edge.
Plane blurredAlpha(const PixelBuffer& src, QRect domain, double bx, double by, int q) {
    Plane a(domain);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            a.ref(x, y) = (src.row(y)[x] >> 24) / 255.0;
    return blurPlane(a, bx, by, q);
}

// Angles are in degrees and y points down, so 45 leads to the lower right: a distance of 3 becomes
// about (2.12, 2.12).
QPointF offset(double d, double angle) {
    const double r = angle * std::numbers::pi / 180;
    return {d * std::cos(r), d * std::sin(r)};
}

// The tolerance is in levels of 0..255. The ASSERT leaves only this helper at the first mismatch;
// the calling test goes on.
template <typename Want>
void expectEverywhere(const Filtered& got, const Want& want, double tolerance = 1.5) {
    for (int y = got.rect.top(); y <= got.rect.bottom(); ++y)
        for (int x = got.rect.left(); x <= got.rect.right(); ++x)
            ASSERT_LE(maxDiff(got.at(x, y), want(x, y)), tolerance) << x << "," << y;
}

struct GlowRow {
    bool inner, knockout;
    double distance; // 0 for a glow, else a drop shadow at 30°
    bool hideObject;
    int height = 8; // tall pictures are blurred in several bands of rows, which must meet seamlessly
};

class GlowReference : public ::testing::TestWithParam<GlowRow> {};

// The model shifts and blurs the source's alpha, scales it by strength, and tints it with one
// colour. Glow and shadow share it because a glow is the case with no offset.
TEST_P(GlowReference, MatchesTheBlurredMaskComposition) {
    const auto& row = GetParam();
    const auto src = randomPicture(10, row.height, 4);
    const double strength = 1.5, alpha = 0.8;
    const std::uint32_t colour = 0x20C040;
    Filter f = GlowFilter{colour, alpha, 5, 3, strength, 2, row.inner, row.knockout};
    if (row.distance != 0)
        f = DropShadowFilter{row.distance, 30,           colour,        alpha, 5, 3, strength, 2,
                             row.inner,    row.knockout, row.hideObject};
    const Filtered got = runFiltered(f, *src);
    const QPointF o = row.distance != 0 ? offset(row.distance, 30) : QPointF();
    const Plane b = blurredAlpha(*src, got.rect.adjusted(-20, -20, 20, 20), 5, 3, 2);
    Place p = row.inner ? Place::Atop : Place::Beneath;
    bool knock = row.knockout;
    // A hidden object keeps none of its own pixels. Its outer shadow also moves from Beneath to
    // Over, where k stays 1, so no hole is left where the object was.
    if (row.hideObject) (row.inner ? knock : knock) = true, p = row.inner ? Place::Atop : Place::Over;
    expectEverywhere(got, [&](int x, int y) {
        // Sampling at the point minus the offset moves the shadow by plus the offset. It needs
        // interpolation because the offset is fractional: a distance of 4 at 30 degrees gives x =
        // 3.46.
        const double blurred = b.bilinear(x - o.x(), y - o.y());
        // An inner effect uses the inverted mask, so it is strongest near the object's edge and
        // fades inwards. Clamping follows strength: a mask of 0.8 times 1.5 is 1.2 and counts as
        // 1.
        const double m = std::clamp(strength * (row.inner ? 1 - blurred : blurred), 0.0, 1.0);
        return place(src->rect().contains(x, y) ? src->row(y)[x] : 0u, solid(colour, alpha * m), p, knock);
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, GlowReference,
                         ::testing::Values(GlowRow{false, false, 0, false}, GlowRow{true, false, 0, false},
                                           GlowRow{false, true, 0, false}, GlowRow{true, true, 0, false},
                                           GlowRow{false, false, 4, false}, GlowRow{true, false, 4, false},
                                           GlowRow{false, false, 3, true}, GlowRow{false, true, 2.5, false},
                                           GlowRow{false, false, 4, false, 300},
                                           GlowRow{true, false, 4, false, 300}));

struct BevelRow {
    BevelType type;
    bool knockout;
    double angle;
    int height = 9;
};

class BevelReference : public ::testing::TestWithParam<BevelRow> {};

// The blurred mask is sampled on both sides of each pixel along the angle. The sign of the
// difference picks highlight or shadow, and its size sets the alpha.
TEST_P(BevelReference, MatchesTheDifferenceOfShiftedBlurs) {
    const auto& row = GetParam();
    const auto src = randomPicture(10, row.height, 8);
    BevelFilter f;
    f.distance = 3;
    f.angle = row.angle;
    f.highlightColor = 0xFFEE00;
    f.highlightAlpha = 0.9;
    f.shadowColor = 0x0000AA;
    f.shadowAlpha = 0.7;
    f.blurX = 4;
    f.blurY = 6;
    f.strength = 2;
    f.quality = 1;
    f.type = row.type;
    f.knockout = row.knockout;
    const Filtered got = runFiltered(f, *src);
    const QPointF o = offset(3, row.angle);
    const Plane b = blurredAlpha(*src, got.rect.adjusted(-20, -20, 20, 20), 4, 6, 1);
    // An inner bevel stays within the object, an outer one is hidden by it, and a full one covers
    // both.
    const Place p = row.type == BevelType::Inner
                        ? Place::Atop
                        : (row.type == BevelType::Outer ? Place::Beneath : Place::Over);
    expectEverywhere(got, [&](int x, int y) {
        // Samples of 0.7 ahead and 0.3 behind give 2 * 0.4 = 0.8, hence a highlight of alpha 0.9 *
        // 0.8 = 0.72. Where the order is reversed, d is negative and the minus sign in the
        // shadow's alpha makes it positive again.
        const double d =
            std::clamp(2 * (b.bilinear(x + o.x(), y + o.y()) - b.bilinear(x - o.x(), y - o.y())), -1.0, 1.0);
        const Colour e = d >= 0 ? solid(0xFFEE00, 0.9 * d) : solid(0x0000AA, -0.7 * d);
        return place(src->rect().contains(x, y) ? src->row(y)[x] : 0u, e, p, row.knockout);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Types, BevelReference,
    ::testing::Values(BevelRow{BevelType::Inner, false, 45}, BevelRow{BevelType::Outer, false, 45},
                      BevelRow{BevelType::Full, false, 120}, BevelRow{BevelType::Inner, true, 200},
                      BevelRow{BevelType::Outer, true, 0}, BevelRow{BevelType::Full, false, 100, 300}));

// The three lists run in parallel: colour, alpha and ratio at the same index describe one stop.
GradientStops stops(std::vector<std::uint32_t> c, std::vector<double> a, std::vector<double> r) {
    return {std::move(c), std::move(a), std::move(r)};
}

// At a shared ratio this table takes the first stop, whereas GradientTable::build in the drawing
// code takes the later one. The two must not be swapped for each other.
TEST(GradientTable, SortsClampsAndMakesHardEdgesAtEqualRatios) {
    const auto t = filters::buildGradientTable(
        stops({0x0000FF, 0xFF0000, 0xFF0000, 0x00FF00}, {1, 2, 1, -1}, {255, 0, 128, 128}));
    // Sorted: red 0, red 128, green 128 (alpha clamped to 0), blue 255.
    EXPECT_FLOAT_EQ(t[0].r, 1.0f);
    EXPECT_FLOAT_EQ(t[0].a, 1.0f);
    EXPECT_FLOAT_EQ(t[127].r, 1.0f);
    EXPECT_FLOAT_EQ(t[128].r, 1.0f); // the shared ratio takes the first stop of the run
    EXPECT_FLOAT_EQ(t[128].a, 1.0f);
    // Green at 128 with alpha 0 runs to blue at 255 with alpha 1 in 127 steps. One step in, green
    // is 126 / 127 while alpha is only 1 / 127, so the entries hold straight colour, not
    // premultiplied. Entry 192 is 64 steps in.
    EXPECT_NEAR(t[129].g, 126.0 / 127, 1e-5); // after it, the last stop of the run leads on
    EXPECT_NEAR(t[129].a, 1.0 / 127, 1e-5);
    EXPECT_NEAR(t[192].b, 64.0 / 127, 1e-5);
    EXPECT_FLOAT_EQ(t[255].b, 1.0f);

    const auto inside = filters::buildGradientTable(stops({0xFF0000, 0x0000FF}, {1, 1}, {50, 100}));
    EXPECT_FLOAT_EQ(inside[10].r, 1.0f); // the end stops hold beyond the ends
    EXPECT_FLOAT_EQ(inside[200].b, 1.0f);
    // An empty gradient gives a transparent table instead of failing.
    EXPECT_FLOAT_EQ(filters::buildGradientTable({})[9].a, 0.0f);
}

// Shadow red below 128, highlight green from 128: the bevel shows pure colours on each side.
const GradientStops kHardStops =
    stops({0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}, {1, 1, 1, 1}, {0, 128, 128, 255});

// The transparent stop at 128 leaves flat areas unchanged, since a difference of 0 leads there.
TEST(GradientBevel, MapsTheSignedDifferenceToTheTableIndex) {
    const auto src = squarePicture(24, 24, QRect(2, 2, 20, 20), 0xFF808080u);
    GradientBevelFilter f;
    f.gradient = stops({0xFF0000, 0x0000FF, 0x00FF00}, {1, 0, 1}, {0, 128, 255});
    f.distance = 2;
    f.blurX = f.blurY = 4;
    f.strength = 3;
    const Filtered got = runFiltered(f, *src);
    const auto table = filters::buildGradientTable(f.gradient);
    const QPointF o = offset(2, 45);
    const Plane b = blurredAlpha(*src, got.rect.adjusted(-20, -20, 20, 20), 4, 4, 1);
    expectEverywhere(
        got,
        [&](int x, int y) {
            const double d = std::clamp(
                3 * (b.bilinear(x + o.x(), y + o.y()) - b.bilinear(x - o.x(), y - o.y())), -1.0, 1.0);
            // The signed difference -1..1 becomes an index: -1 gives floor(0.5) = 0, 0 gives 128,
            // and 1 gives floor(255.5) = 255.
            const auto& e = table[std::clamp(int(std::floor(128 + 127.5 * d)), 0, 255)];
            // Table entries are straight colour, so they are multiplied by alpha before composing.
            return place(src->row(y)[x], {e.b * e.a, e.g * e.a, e.r * e.a, e.a}, Place::Atop, false);
        },
        2.0);

    // With these stops an index up to 128 is red and a higher one green, so green needs a
    // difference of at least 1 / 127.5.
    f.gradient = kHardStops;
    const Filtered hard = runFiltered(f, *src);
    EXPECT_EQ(hard.at(3, 3), 0xFF00FF00u); // top-left: highlight side
    EXPECT_EQ(hard.at(20, 20), 0xFFFF0000u);
    EXPECT_EQ(hard.at(12, 12), 0xFFFF0000u); // flat middle: index 128, the first stop of the edge
}

// A glow has no sign, so its mask of 0..1 covers the whole table: 0 is index 0, and 0.4 is index
// 102. Strength 1 and distance 0 keep both out of the model.
TEST(GradientGlow, MapsTheMaskToTheTableWithIndexZeroAtTheFarEdge) {
    const auto src = squarePicture(6, 6, QRect(1, 1, 4, 4), kOpaqueWhite);
    GradientGlowFilter f;
    f.gradient = stops({0x000000, 0x0000FF, 0xFF0000}, {0, 1, 1}, {0, 100, 255});
    f.distance = 0;
    f.blurX = f.blurY = 6;
    f.strength = 1;
    f.type = BevelType::Outer;
    const Filtered got = runFiltered(f, *src);
    const auto table = filters::buildGradientTable(f.gradient);
    const Plane b = blurredAlpha(*src, got.rect.adjusted(-20, -20, 20, 20), 6, 6, 1);
    expectEverywhere(
        got,
        [&](int x, int y) {
            const auto& e = table[std::lround(255 * std::clamp(b.at(x, y), 0.0, 1.0))];
            return place(src->rect().contains(x, y) ? src->row(y)[x] : 0u,
                         {e.b * e.a, e.g * e.a, e.r * e.a, e.a}, Place::Beneath, false);
        },
        3.0); // float and double masks may round to neighbouring table entries
    EXPECT_EQ(got.at(got.rect.left(), got.rect.top()), 0u); // far edge: index 0, transparent stop
    // The opaque object hides the glow beneath it.
    EXPECT_EQ(got.at(2, 2), 0xFFFFFFFFu);
}

// Index 0 must take the transparent stop, the first of the two at ratio 0. Taking the second would
// tint the whole rectangle at alpha 0.3, even where the mask is 0.
TEST(GradientGlow, OuterGlowWithATransparentStopSharingRatioZeroLeavesThePictureBeyondItsReachUntouched) {
    const auto src = squarePicture(40, 40, QRect(16, 16, 8, 8), kOpaqueWhite);
    GradientGlowFilter f;
    f.gradient = stops({0xFFFFFF, 0xFF0000, 0xFF0000, 0xFF0000}, {0, 0.3, 0.5, 0.8}, {0, 0, 26, 36});
    f.distance = 0;
    f.blurX = f.blurY = 4;
    f.strength = 1;
    f.type = BevelType::Outer;
    const Filtered got = runFiltered(f, *src);
    EXPECT_EQ(got.at(2, 2), 0u);
    EXPECT_EQ(got.at(got.rect.left(), got.rect.bottom()), 0u);
    // Two pixels from the square only the outermost half tap reaches it, so the mask is 0.5 / 4 =
    // 0.125, index 32, between the stops at 26 and 36.
    EXPECT_GT(got.at(14, 20) >> 24, 0u); // the glow itself is there
}

TEST(Glow, OuterGlowLeavesTheObjectsPixelsAsTheyWere) {
    const auto src = squarePicture(10, 10, QRect(2, 2, 6, 6), 0xFFFF0000u);
    const Filtered got = runFiltered(GlowFilter{0x0000FF, 1, 6, 6, 2, 1, false, false}, *src);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x)
            EXPECT_EQ(got.at(x, y), 0xFFFF0000u);
    EXPECT_GT(got.at(1, 4) >> 24, 100u);
    // In premultiplied pure blue the blue byte equals alpha and red and green are 0.
    EXPECT_EQ(got.at(1, 4) & 0xFFFFFF, (got.at(1, 4) >> 24)); // pure blue, premultiplied
}

TEST(DropShadow, FallsAwayFromTheLightAndHideObjectShowsOnlyTheShadow) {
    const auto src = squarePicture(6, 6, QRect(1, 1, 4, 4), kOpaqueWhite);
    DropShadowFilter f;
    f.distance = 3;
    f.angle = 45;
    f.blurX = f.blurY = 0;
    const Filtered got = runFiltered(f, *src);
    // The offset of 3 at 45 degrees is about 2.12 per axis, rounded up to 3. The rectangle grows
    // only to the right and down because it must still hold the unshifted object.
    EXPECT_EQ(rt::filterWriteRect(f, src->rect()), QRect(0, 0, 9, 9));
    // The sample for (6, 6) falls at 3.88, between two object pixels, so it is fully black.
    EXPECT_EQ(got.at(6, 6), kOpaqueBlack); // down-right of the object
    EXPECT_EQ(got.at(0, 0), 0u);
    f.hideObject = true;
    const Filtered hidden = runFiltered(f, *src);
    // The sample for (2, 2) falls at -0.12, before the object begins at 1.
    EXPECT_EQ(hidden.at(2, 2), 0u);
    EXPECT_EQ(hidden.at(4, 4), kOpaqueBlack); // the shadow under the hidden object stays whole
}

// At the top left the sample towards the lower right lies deeper in the object, which makes the
// difference positive and the edge bright. In the middle both samples are equal and the grey
// stays.
TEST(Bevel, HighlightLiesOnTheTopLeftEdgesAtAngle45) {
    const auto src = squarePicture(24, 24, QRect(2, 2, 20, 20), 0xFF808080u);
    BevelFilter f; // white highlight, black shadow, inner
    const Filtered got = runFiltered(f, *src);
    auto grey = [&](int x, int y) { return int(got.at(x, y) & 0xFF); };
    EXPECT_GT(grey(3, 3), 0x90);
    EXPECT_LT(grey(20, 20), 0x70);
    EXPECT_EQ(grey(12, 12), 0x80);
    EXPECT_EQ(got.at(0, 0), 0u); // inner: nothing outside the object
}

struct RectRow {
    const char* name;
    Filter filter;
    QRect want;
};

// Growth per side is half the width times the quality, rounded up at the end: width 3 in three
// passes gives 4.5, hence 5. A width up to 1 adds nothing, and 1000 is capped at 255, giving 128.
// The shadow's blur of 2 moves right by 4: it reaches 6 on the right, while the object itself
// keeps the left edge. Inner effects do not grow.
TEST(FilterRects, GrowthOfEachKind) {
    const QRect r(10, 20, 30, 40);
    BevelFilter outerBevel;
    outerBevel.type = BevelType::Outer;
    GradientGlowFilter gradientGlow;
    gradientGlow.type = BevelType::Full;
    gradientGlow.distance = 0;
    const std::vector<RectRow> rows{
        {"blur", BlurFilter{10, 3, 3}, r.adjusted(-15, -5, 15, 5)},
        {"no blur", BlurFilter{1, 0.5, 3}, r},
        {"capped blur", BlurFilter{1000, 2, 1}, r.adjusted(-128, -1, 128, 1)},
        {"matrix", ColorMatrixFilter{}, r},
        {"convolution", ConvolutionFilter{}, r},
        {"displacement", DisplacementMapFilter{}, r},
        {"glow", GlowFilter{}, r.adjusted(-3, -3, 3, 3)},
        {"inner glow", GlowFilter{0, 1, 6, 6, 2, 1, true, false}, r},
        {"shadow", DropShadowFilter{4, 0, 0, 1, 4, 4, 1, 1}, r.adjusted(0, -2, 6, 2)},
        {"inner bevel", BevelFilter{}, r},
        {"outer bevel", outerBevel, r.adjusted(-5, -5, 5, 5)},
        {"gradient glow", gradientGlow, r.adjusted(-2, -2, 2, 2)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(filterWriteRect(row.filter, r), row.want) << row.name;
    // Reading grows too: a pixel at the edge of the wanted area depends on pixels up to 4 / 2 = 2
    // away.
    EXPECT_EQ(filterReadRect(BlurFilter{4, 4, 1}, r), r.adjusted(-2, -2, 2, 2));
    // An empty rectangle stays empty and is not widened by the blur.
    EXPECT_TRUE(filterWriteRect(BlurFilter{}, QRect()).isEmpty());
}

// Changing a filter in the first list must not reach the copy, as it would if both lists shared
// the filter.
TEST(FilterList, AssignedListsAreIndependentCopies) {
    FilterList list{BlurFilter{2, 2, 1}};
    const FilterList assigned = list;
    list[0].as<BlurFilter>()->blurX = 9;
    EXPECT_EQ(assigned[0].as<BlurFilter>()->blurX, 2);
}

} // namespace
