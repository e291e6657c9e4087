/*
 * Checks compositing at three levels: pixels and rows through compositeRow, the narrow row build
 * against the chosen one, and whole buffers through PixelBuffer::draw. The row tests composite in
 * place over a copy of the backdrop and compare with a floating-point model, allowing 1.6 levels
 * per channel. The draw tests use small pictures whose results can be worked out by hand, and
 * cover clipping, self-drawing, scaling, rotation and degenerate input.
 */
#include "runtime/pixels/Compositing.h"

#include "runtime/pixels/BlendRows.h"
#include "runtime/pixels/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <tuple>
#include <vector>

using namespace rt;

namespace {

struct Px {
    double r, g, b, a; // premultiplied, 0..1
};

Px fromPixel(std::uint32_t p) {
    return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0, (p >> 24) / 255.0};
}

// Blends one straight channel in 0..1, with b the backdrop and s the source. Normal and Layer have
// no case and return the source, which reduces the general formula in reference to plain
// source-over.
double f(BlendMode m, double b, double s) {
    switch (m) {
    case BlendMode::Multiply:
        return b * s;
    case BlendMode::Screen:
        return b + s - b * s;
    case BlendMode::Lighten:
        return std::max(b, s);
    case BlendMode::Darken:
        return std::min(b, s);
    case BlendMode::Difference:
        return std::abs(b - s);
    case BlendMode::Add:
        return std::min(1.0, b + s);
    case BlendMode::Subtract:
        return std::max(0.0, b - s);
    case BlendMode::Overlay:
        // Overlay branches on the backdrop and Hardlight on the source. For b = 0.25 and s = 0.8,
        // Overlay gives 0.4 and Hardlight gives 1 - 2 * 0.75 * 0.2 = 0.7.
        return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    case BlendMode::Hardlight:
        return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    default:
        return s;
    }
}

// Plain floating-point compositing of premultiplied pixels.
Px reference(BlendMode m, Px d, Px s, double alpha) {
    // The draw alpha scales all four premultiplied channels, so the straight source colour stays
    // the same and only its coverage drops.
    s = {s.r * alpha, s.g * alpha, s.b * alpha, s.a * alpha};
    // Alpha and Erase use only the source's coverage: one keeps that share of the backdrop, the
    // other keeps the rest. Source colour has no effect.
    if (m == BlendMode::Alpha) return {d.r * s.a, d.g * s.a, d.b * s.a, d.a * s.a};
    if (m == BlendMode::Erase) return {d.r * (1 - s.a), d.g * (1 - s.a), d.b * (1 - s.a), d.a * (1 - s.a)};
    if (m == BlendMode::Invert) {
        // d.a - cb is the inverted colour in premultiplied form. An opaque backdrop of 0.2 under a
        // coverage of 0.5 gives 0.1 + 0.4 = 0.5; the backdrop's alpha does not change.
        auto c = [&](double cb) { return cb * (1 - s.a) + s.a * (d.a - cb); };
        return {c(d.r), c(d.g), c(d.b), d.a};
    }
    auto c = [&](double cb, double cs) {
        // The blend function needs straight colour. At zero alpha the overlap term below vanishes
        // anyway, but 0 / 0 would turn the whole sum into NaN.
        const double Cb = d.a > 0 ? cb / d.a : 0;
        const double Cs = s.a > 0 ? cs / s.a : 0;
        // Adds the source where it lies alone, the backdrop where it lies alone, and the blend
        // where they overlap. Multiply of straight 0.5 at coverage 0.5 over opaque 0.5 gives 0 +
        // 0.25 + 0.5 * 0.25 = 0.375.
        return cs * (1 - d.a) + cb * (1 - s.a) + s.a * d.a * f(m, Cb, Cs);
    };
    return {c(d.r, s.r), c(d.g, s.g), c(d.b, s.b), s.a + d.a - s.a * d.a};
}

using BlendCase = std::tuple<BlendMode, std::pair<Argb, Argb>, double>;

class BlendModes : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendModes, MatchTheFloatReference) {
    const auto& [mode, pair, alpha] = GetParam();
    const std::uint32_t d = premultiply(pair.first);
    const std::uint32_t s = premultiply(pair.second);
    std::uint32_t got = d;
    compositeRow(mode, &got, &s, 1, static_cast<float>(alpha));
    const Px want = reference(mode, fromPixel(d), fromPixel(s), alpha);
    const Px g = fromPixel(got);
    // A result one level from the correctly rounded value still passes, as rounding accounts for
    // up to half a level.
    const double tol = 1.6 / 255;
    EXPECT_NEAR(g.a, want.a, tol) << blendModeName(mode);
    EXPECT_NEAR(g.r, want.r, tol) << blendModeName(mode);
    EXPECT_NEAR(g.g, want.g, tol) << blendModeName(mode);
    EXPECT_NEAR(g.b, want.b, tol) << blendModeName(mode);
}

// Backdrop first, source second, both straight. The pairs include an empty backdrop and an empty
// source, and channels of 0x7F, 0x80 and 0x81, which fall on both sides of the 0.5 branch in
// Overlay and Hardlight.
const std::pair<Argb, Argb> kPairs[] = {
    {0xFF336699u, 0xFFCC8844u}, {0xFF336699u, 0x80CC8844u}, {0x80204060u, 0xC0F0E010u},
    {0x00000000u, 0xFF808080u}, {0xFFFFFFFFu, 0x00000000u}, {0xFF7F8081u, 0xFF8180FFu},
    {0x40FF0000u, 0x4000FF00u}, {0xFF000000u, 0xFFFFFFFFu},
};

INSTANTIATE_TEST_SUITE_P(
    All, BlendModes,
    ::testing::Combine(::testing::Values(BlendMode::Normal, BlendMode::Add, BlendMode::Alpha,
                                         BlendMode::Darken, BlendMode::Difference, BlendMode::Erase,
                                         BlendMode::Hardlight, BlendMode::Invert, BlendMode::Layer,
                                         BlendMode::Lighten, BlendMode::Multiply, BlendMode::Overlay,
                                         BlendMode::Screen, BlendMode::Subtract),
                       ::testing::ValuesIn(kPairs), ::testing::Values(1.0, 0.5, 0.0)));

// Rows of random premultiplied pixels of every coverage, and a source colour above its alpha, which reads
// as full; the backdrop mixed pixel by pixel, opaque throughout, or opaque in runs that start and end
// inside the vector steps. Each row length is cut from the same pixels, and nothing past it may change.
enum class Backdrop { Mixed, Opaque, OpaqueRuns };

class BlendRows : public ::testing::TestWithParam<std::tuple<BlendMode, double, Backdrop>> {};

TEST_P(BlendRows, MatchTheFloatReference) {
    const auto& [mode, alpha, backdrop] = GetParam();
    std::mt19937 rng(11);
    constexpr int kLongest = 263;
    // One pixel more than the longest row, so that even n = 263 has a pixel behind it to check for
    // overruns.
    std::vector<std::uint32_t> dst(kLongest + 1), src(kLongest + 1);
    for (int i = 0; i <= kLongest; ++i) {
        // The source kinds repeat every 5 pixels and the opaque runs every 16, so within 80 pixels
        // each kind meets each position in a run.
        const int kind = i % 5;
        const bool opaque = backdrop == Backdrop::Opaque ||
                            (backdrop == Backdrop::OpaqueRuns && i % 16 < 11) ||
                            (backdrop == Backdrop::Mixed && kind == 0);
        // An opaque pixel may hold any colour bits; the others go through premultiply so that no
        // channel exceeds alpha.
        dst[i] = opaque ? 0xFF000000u | rng() : premultiply(rng());
        src[i] = kind == 1 ? 0xFF000000u | rng() : kind == 2 ? 0u : premultiply(rng());
    }
    src[9] = 0x10FFFFFFu; // a colour above its alpha
    // Gives the reference the same reading of a colour above its alpha: 0x10FFFFFF counts as
    // 0x10101010, white at a coverage of 16 / 255.
    auto clampedPx = [](std::uint32_t p) {
        Px v = fromPixel(p);
        return Px{std::min(v.r, v.a), std::min(v.g, v.a), std::min(v.b, v.a), v.a};
    };
    // Lengths on both sides of 8 and 16 leave different remainders: in steps of 8, 7 pixels never
    // fill a step and 17 leave one over.
    for (const int n : {1, 7, 8, 9, 16, 17, 30, kLongest}) {
        std::vector<std::uint32_t> got = dst;
        compositeRow(mode, got.data(), src.data(), n, static_cast<float>(alpha));
        for (int i = 0; i < n; ++i) {
            const Px want = reference(mode, clampedPx(dst[i]), clampedPx(src[i]), alpha);
            const Px g = fromPixel(got[i]);
            const double tol = 1.6 / 255;
            ASSERT_NEAR(g.a, want.a, tol) << blendModeName(mode) << " pixel " << i << " of " << n;
            ASSERT_NEAR(g.r, want.r, tol) << blendModeName(mode) << " pixel " << i << " of " << n;
            ASSERT_NEAR(g.g, want.g, tol) << blendModeName(mode) << " pixel " << i << " of " << n;
            ASSERT_NEAR(g.b, want.b, tol) << blendModeName(mode) << " pixel " << i << " of " << n;
        }
        ASSERT_EQ(got[n], dst[n]) << blendModeName(mode) << " wrote past a row of " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Separable, BlendRows,
    ::testing::Combine(::testing::Values(BlendMode::Add, BlendMode::Darken, BlendMode::Difference,
                                         BlendMode::Hardlight, BlendMode::Lighten, BlendMode::Multiply,
                                         BlendMode::Overlay, BlendMode::Screen, BlendMode::Subtract),
                       ::testing::Values(1.0, 0.8, 0.5, 0.0),
                       ::testing::Values(Backdrop::Mixed, Backdrop::Opaque, Backdrop::OpaqueRuns)));

// The build for 16-byte vectors gives the same bytes as the one this processor runs, over every backdrop
// kind, so the narrow build is checked here even where the wide one is chosen.
TEST(BlendRowBuilds, GiveTheSameBytes) {
    std::mt19937 rng(5);
    constexpr int n = 301;
    std::vector<std::uint32_t> dst(n), src(n);
    for (int i = 0; i < n; ++i) {
        // Runs of 13 pixels are opaque, premultiplied and raw in turn. As 13 is odd, the borders
        // between runs drift across the vector steps.
        const int run = i / 13 % 3;
        // Raw words may have colours above their alpha. The two builds must agree on those as
        // well, which needs no float reference.
        dst[i] = run == 0 ? 0xFF000000u | rng() : run == 1 ? premultiply(rng()) : rng();
        src[i] = i % 7 == 0 ? rng() : premultiply(rng());
    }
    for (const BlendMode mode :
         {BlendMode::Add, BlendMode::Darken, BlendMode::Difference, BlendMode::Hardlight, BlendMode::Lighten,
          BlendMode::Multiply, BlendMode::Overlay, BlendMode::Screen, BlendMode::Subtract})
        for (const float alpha : {1.0f, 0.8f, 0.3f}) {
            std::vector<std::uint32_t> chosen = dst;
            std::vector<std::uint32_t> narrow = dst;
            compositeRow(mode, chosen.data(), src.data(), n, alpha);
            ASSERT_TRUE(separableBlendRowNarrow(mode, narrow.data(), src.data(), n, alpha));
            EXPECT_EQ(chosen, narrow) << blendModeName(mode) << " at " << alpha;
        }
}

TEST(BlendModeNames, RoundTripInOrder) {
    // Relies on the enum values running from 0 without gaps and on each mode having its own name.
    for (int i = 0; i < kBlendModeCount; ++i) {
        const auto m = static_cast<BlendMode>(i);
        EXPECT_EQ(blendModeFromName(blendModeName(m)), m);
    }
    EXPECT_EQ(blendModeName(BlendMode::Hardlight), "HARDLIGHT");
    EXPECT_EQ(blendModeName(BlendMode::Subtract), "SUBTRACT");
    // Names are upper case and the lookup respects case, so a lower-case name finds nothing.
    EXPECT_FALSE(blendModeFromName("normal").has_value());
}

// A 4 × 4 opaque backdrop and a 2 × 2 half-transparent source drawn at (1, 1).
class MaskDraw : public ::testing::TestWithParam<BlendMode> {};

// Treating pixels outside the source as empty source pixels would clear them in Alpha mode, so the
// draw has to stop at the source bounds.
TEST_P(MaskDraw, ChangesOnlyPixelsInsideTheSourceBounds) {
    const auto dst = PixelBuffer::create(4, 4, 0xFF204080u);
    const auto src = PixelBuffer::create(2, 2, 0x80FFFFFFu);
    dst->draw(*src, QTransform::fromTranslate(1, 1), 1.0, GetParam());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            const Argb p = dst->getPixel32(x, y);
            if (!inside) {
                EXPECT_EQ(p, 0xFF204080u) << x << "," << y;
            } else {
                // A source alpha of 0x80 keeps 128 / 255 of the opaque backdrop in Alpha mode and
                // leaves 127 / 255, or 0x7F, in Erase mode.
                EXPECT_NEAR(int(p >> 24), GetParam() == BlendMode::Alpha ? 0x80 : 0x7F, 1);
                EXPECT_NEAR(int(p & 0xFF), 0x80, 2); // colour kept, only coverage changes
            }
        }
}

INSTANTIATE_TEST_SUITE_P(AlphaErase, MaskDraw, ::testing::Values(BlendMode::Alpha, BlendMode::Erase));

TEST(Draw, AlphaZeroInAlphaModeClearsTheCoveredBackdrop) {
    const auto dst = PixelBuffer::create(3, 1, kOpaqueWhite);
    const auto src = PixelBuffer::create(1, 1, kOpaqueBlack);
    // A draw alpha of 0 is not a no-op here: it makes the source coverage 0, and Alpha mode
    // multiplies the backdrop by it.
    dst->draw(*src, QTransform::fromTranslate(1, 0), 0.0, BlendMode::Alpha);
    EXPECT_EQ(dst->getPixels(dst->rect()), (std::vector<Argb>{kOpaqueWhite, 0u, kOpaqueWhite}));
}

// Stores x in blue and y in green, so that a pixel's value tells where it came from. This holds
// for sides of up to 256.
std::shared_ptr<PixelBuffer> numbered(int w, int h) {
    auto b = PixelBuffer::create(w, h, kTransparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y, 0xFF000000u | (y << 8) | x);
    return b;
}

TEST(Draw, IntegerTranslationIsExactAndClipped) {
    const auto src = numbered(3, 3);
    const auto dst = PixelBuffer::create(4, 4, kTransparent);
    // Target (x, y) reads source (x - 2, y + 1). Source row 0 falls above the target, and the clip
    // ends after column 2, so only source column 0 can show.
    dst->draw(*src, QTransform::fromTranslate(2, -1), 1.0, BlendMode::Normal, QRect(0, 0, 3, 4));
    EXPECT_EQ(dst->getPixel32(2, 0), src->getPixel32(0, 1));
    EXPECT_EQ(dst->getPixel32(2, 1), src->getPixel32(0, 2));
    EXPECT_EQ(dst->getPixel32(3, 0), 0u); // outside the clip
    EXPECT_EQ(dst->getPixel32(1, 0), 0u);
}

TEST(Draw, ABufferDrawnOntoItselfIsCopiedFirst) {
    const auto b = numbered(4, 1);
    // Reading and writing in place from left to right would spread pixel 0 along the whole row.
    // The source does not cover the first pixel, which keeps its value.
    b->draw(*b, QTransform::fromTranslate(1, 0));
    EXPECT_EQ(b->getPixels(b->rect()),
              (std::vector<Argb>{0xFF000000u, 0xFF000000u, 0xFF000001u, 0xFF000002u}));
}

TEST(Draw, NearestScalingRepeatsPixelsAndQuarterTurnMatchesTheExactTurn) {
    const auto src = numbered(3, 2);
    const auto big = PixelBuffer::create(6, 4, kTransparent);
    big->draw(*src, QTransform::fromScale(2, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big->getPixel32(x, y), src->getPixel32(x / 2, y / 2));

    const auto turned = PixelBuffer::create(2, 3, kTransparent);
    QTransform m;
    // The rotation applies to the source first, although it is called second. It takes (x, y) to
    // (-y, x), and the shift by the source height of 2 brings the result back into view: source
    // pixel (0, 0) lands at (1, 0).
    m.translate(2, 0);
    m.rotate(90);
    turned->draw(*src, m);
    EXPECT_EQ(turned->getPixels(turned->rect()), src->rotatedQuarterTurns(1)->getPixels(turned->rect()));
}

TEST(Draw, SmoothingInterpolatesAndAveragesWhenShrinking) {
    const auto two = PixelBuffer::create(2, 1, kOpaqueBlack);
    two->setPixel32(1, 0, kOpaqueWhite);
    const auto wide = PixelBuffer::create(4, 1, kTransparent);
    wide->draw(*two, QTransform::fromScale(2, 1), 1.0, BlendMode::Normal, std::nullopt, true);
    const auto grey = [&](int x) { return int(wide->getPixel32(x, 0) & 0xFF); };
    // Target centres 0.5, 1.5, 2.5 and 3.5 fall at -0.25, 0.25, 0.75 and 1.25 between the two
    // source pixels. The ends are held at the edge colours, and the middle two give about 64 and
    // 191.
    EXPECT_EQ(grey(0), 0);
    EXPECT_NEAR(grey(1), 64, 2);
    EXPECT_NEAR(grey(2), 191, 2);
    EXPECT_EQ(grey(3), 255);

    // A one-pixel checkerboard shrunk by 8: nearest picks one colour, averaging gives grey.
    const auto checker = PixelBuffer::create(64, 64, kOpaqueBlack);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x + y) % 2) checker->setPixel32(x, y, kOpaqueWhite);
    const auto small = PixelBuffer::create(8, 8, kTransparent);
    // Each target pixel covers an 8 × 8 block with 32 white and 32 black pixels, whose mean is
    // 127.5.
    small->draw(*checker, QTransform::fromScale(0.125, 0.125), 1.0, BlendMode::Normal, std::nullopt, true);
    for (int x = 0; x < 8; ++x)
        EXPECT_NEAR(int(small->getPixel32(x, 3) & 0xFF), 128, 2);
}

TEST(Draw, AlphaScalesTheSourceAndDegenerateMatricesDrawNothing) {
    const auto dst = PixelBuffer::create(1, 1, kOpaqueBlack);
    const auto src = PixelBuffer::create(1, 1, kOpaqueWhite);
    dst->draw(*src, {}, 0.5);
    EXPECT_NEAR(int(dst->getPixel32(0, 0) & 0xFF), 128, 1);
    const auto g = dst->getPixel32(0, 0);
    // A zero x scale leaves no area to draw and no inverse to sample through; like the NaN alpha
    // after it, it must leave the grey just stored.
    dst->draw(*src, QTransform::fromScale(0, 1));
    dst->draw(*src, {}, std::nan(""));
    EXPECT_EQ(dst->getPixel32(0, 0), g);
}

} // namespace

namespace {

TEST(Draw, EraseThroughARotationChangesOnlyPixelsTheSourceCovers) {
    const auto dst = PixelBuffer::create(20, 20, kOpaqueWhite);
    const auto src = PixelBuffer::create(10, 10, kOpaqueBlack);
    QTransform m;
    // The source turns about its corner, which lands at (10, 3). The result is a diamond reaching
    // about 7.07 to each side of (10, 10.07), so (4, 4) and (16, 4) lie in its bounding box but
    // outside its edges.
    m.translate(10, 3);
    m.rotate(45);
    dst->draw(*src, m, 1.0, BlendMode::Erase);
    EXPECT_EQ(dst->getPixel32(10, 10), 0u);         // inside the turned square
    EXPECT_EQ(dst->getPixel32(4, 4), kOpaqueWhite); // inside its bounding box, outside the square
    EXPECT_EQ(dst->getPixel32(16, 4), kOpaqueWhite);
}

} // namespace
