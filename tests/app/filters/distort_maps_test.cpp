/*
 * Checks the displacement maps pixel by pixel, then the filters built around them. The first tests
 * cover the raw material: the halved difference of two pictures, the pictures loaded from the
 * install folder and the computed radial, stripe and wave maps. The DistortFilters tests then fill
 * a DistortPass with canvas, target, effect and degree, and read scale, channels, edge mode and
 * map placement off the filter that distortFilter returns. A null result counts as an expected
 * answer for effect zero and for a picture that cannot be loaded.
 */
#include "effects/base_difference_map.h"
#include "filters/distort_panel_maps.h"
#include "support/driver/Root.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

int red(const rt::PixelBuffer& b, int x, int y) {
    return static_cast<int>((b.getPixel32(x, y) >> 16) & 0xFF);
}
int green(const rt::PixelBuffer& b, int x, int y) {
    return static_cast<int>((b.getPixel32(x, y) >> 8) & 0xFF);
}

struct DifferenceRow {
    rt::Argb effect;
    rt::Argb base;
    int red;
    int green;
};

class DifferenceMapPixels : public testing::TestWithParam<DifferenceRow> {};

// Halved differences round down, also below zero, and a transparent pixel reads as black.
TEST_P(DifferenceMapPixels, HalveTheDifferenceAroundNeutral) {
    // Both buffers hold one colour throughout, so the last pixel (2, 1) stands for the whole map
    // and also shows that the fill reaches the far corner.
    const DifferenceRow& row = GetParam();
    auto effect = rt::PixelBuffer::create(3, 2, row.effect);
    auto base = rt::PixelBuffer::create(3, 2, row.base);
    auto map = lumivex::BaseDifferenceMap(*effect, *base);
    ASSERT_EQ(map->width(), 3);
    ASSERT_EQ(map->height(), 2);
    // Alpha is expected opaque and blue fixed at 0x80. The transparent row proves that blue is no
    // difference: black against 0x80 would give 64 there, as it does in red and green.
    EXPECT_EQ(map->getPixel32(2, 1), 0xFF000080u | (unsigned(row.red) << 16) | (unsigned(row.green) << 8));
}

// Each channel is 128 plus half the difference, rounded down. In the second row red differs by +1,
// giving 128 + 0, and green by -1, giving 128 - 1 = 127. A difference of -3 gives 126, while +3
// gives 129. The extremes still fit a byte: +255 gives 128 + 127 = 255 and -255 gives 128 - 128 =
// 0.
INSTANTIATE_TEST_SUITE_P(Pixels, DifferenceMapPixels,
                         testing::Values(DifferenceRow{0xFF808080, 0xFF808080, 128, 128},
                                         DifferenceRow{0xFF817F80, 0xFF808080, 128, 127},
                                         DifferenceRow{0xFF7D8380, 0xFF808080, 126, 129},
                                         DifferenceRow{0xFFFF0000, 0xFF00FF00, 255, 0},
                                         DifferenceRow{0xFF00FF00, 0xFFFF0000, 0, 255},
                                         DifferenceRow{0x00FFFFFF, 0xFF808080, 64, 64}));

// Pixel (1, 1) lies inside the 2 × 2 base, so red is 128 + 127 = 255. Pixels (3, 3) and (3, 0) lie
// outside it, the latter in x alone, and must give 128 instead of a difference against black.
TEST(DifferenceMap, TakesTheEffectSizeAndStaysNeutralWhereTheReferenceEnds) {
    auto effect = rt::PixelBuffer::create(4, 4, 0xFFFF0000u);
    auto base = rt::PixelBuffer::create(2, 2, 0xFF000000u);
    auto map = lumivex::BaseDifferenceMap(*effect, *base);
    EXPECT_EQ(red(*map, 1, 1), 255);
    EXPECT_EQ(red(*map, 3, 3), 128);
    EXPECT_EQ(green(*map, 3, 0), 128);
}

TEST(DifferenceMap, BuiltInPicturesLoadAndAMissingOneGivesNothing) {
    const QString install = drive::Root::defaultAssetSource();
    auto neutral = lumivex::builtInDifferenceMap(install, QStringLiteral("base"));
    ASSERT_TRUE(neutral);
    EXPECT_EQ(neutral->getPixel32(100, 300), 0xFF808080u);
    auto twirl = lumivex::builtInDifferenceMap(install, QStringLiteral("twirl"));
    ASSERT_TRUE(twirl);
    EXPECT_EQ(twirl->width(), neutral->width());
    EXPECT_EQ(twirl->getPixel32(0, 0), 0xFF808080u); // every effect picture is neutral at its border
    // A name with no picture behind it must come back as null, which distortFilter relies on to
    // build nothing.
    EXPECT_FALSE(lumivex::builtInDifferenceMap(install, QStringLiteral("../nothing")));
}

// Distance is measured in half sizes of each axis, so the middle of every edge is at 1 despite the
// 2:1 shape. Red drops by 127 per unit: 255 - 127 = 128 at an edge, and 255 - 127 × √2 ≈ 75 at a
// corner.
TEST(DistortMaps, RadialFallsFromTheCentre) {
    auto map = lumivex::radialMap(200, 100);
    EXPECT_NEAR(red(*map, 100, 50), 255, 2);
    EXPECT_NEAR(red(*map, 0, 50), 128, 2);
    EXPECT_NEAR(red(*map, 100, 0), 128, 2);
    EXPECT_NEAR(red(*map, 0, 0), 75, 2);
    EXPECT_EQ(green(*map, 0, 0), 0);
}

// With bands of 20 rows, red climbs from 0 to 255 over rows 0 to 19 and falls back over rows 20 to
// 39. The reflection avoids a jump from 255 to 0 between bands. Columns do not matter, hence the
// equal ends of row 30.
TEST(DistortMaps, StripesReflectAtEveryBand) {
    auto map = lumivex::stripeMap(10, 100, 20);
    EXPECT_LT(red(*map, 5, 0), 10);
    EXPECT_GT(red(*map, 5, 19), 245);
    EXPECT_NEAR(red(*map, 5, 10), 128, 8);
    EXPECT_LT(red(*map, 5, 39), 10);
    EXPECT_EQ(red(*map, 0, 30), red(*map, 9, 30));
}

TEST(DistortMaps, WavesRunOppositeInRedAndGreen) {
    auto map = lumivex::waveMap(400, 300, 0.01);
    // Away from the ramps' edges: x at the middle of a period, y at its start.
    const int x = 20, y = 31;
    // The sum shows that the two channels mirror each other; the next check fixes which of them is
    // the higher at this point.
    EXPECT_NEAR(red(*map, x, y) + green(*map, x, y), 255, 3);
    EXPECT_GT(green(*map, x, y), 128);
}

struct FilterRow {
    int effect;
    int degree;
    int target;
    const char* components; // x then y
    double scaleX;
    double scaleY;
    rt::DisplacementMode mode;
};

class DistortFilters : public testing::TestWithParam<FilterRow> {};

// A 400 × 200 canvas: u = 4, v = 2; the text row's own text is 50 × 30.
TEST_P(DistortFilters, FillTheEffectTable) {
    const FilterRow& row = GetParam();
    lumivex::DistortPass pass;
    pass.effect = row.effect;
    pass.degree = row.degree;
    pass.width = 400;
    pass.height = 200;
    pass.blurScale = 0.5;
    pass.target = row.target;
    pass.textWidth = 50;
    pass.textHeight = 30;
    pass.installFolder = drive::Root::defaultAssetSource();
    const auto filter = lumivex::distortFilter(pass);
    ASSERT_TRUE(filter);
    // Any channel other than red or green turns into '?', which matches no row and so fails the
    // comparison.
    auto name = [](rt::Channel c) {
        return c == rt::Channel::Red ? 'r' : c == rt::Channel::Green ? 'g' : '?';
    };
    const std::string components{name(filter->componentX), name(filter->componentY)};
    EXPECT_EQ(components, row.components);
    EXPECT_DOUBLE_EQ(filter->scaleX, row.scaleX);
    EXPECT_DOUBLE_EQ(filter->scaleY, row.scaleY);
    EXPECT_EQ(filter->mode, row.mode);
    ASSERT_TRUE(filter->mapBitmap);
    const bool picture = row.effect == 3 || row.effect == 4 || row.effect == 7 || row.effect == 8;
    // A square picture fitted to the longer side, centred: it reaches beyond the top and bottom.
    EXPECT_EQ(filter->mapBitmap->width(), 400);
    EXPECT_EQ(filter->mapBitmap->height(), picture ? 400 : 200);
    // Centring gives the offset: (200 - 400) / 2 = -100 for a picture, while computed maps already
    // have the canvas size.
    EXPECT_EQ(filter->mapPoint, picture ? QPoint(0, -100) : QPoint(0, 0));
}

using M = rt::DisplacementMode;
// Effect 4 scales by u and v per degree: -2 gives -8 and -4. Effects 5 and 6 take a fifth of that,
// so 7 × 2 / 5 = 2.8. Effects 7 and 8 halve the degree toward zero: 7 gives 3, -1 gives 0, -5
// gives -2; effect 8 drops the sign. Effect 9 uses a tenth of the canvas or text, vertically from
// degree 0 up and horizontally below. Effects 1, 2, 5 and 6 take their mode from the target: 1
// clamps, 2 wraps, 3 ignores.
INSTANTIATE_TEST_SUITE_P(
    Effects, DistortFilters,
    testing::Values(FilterRow{1, 3, 1, "rr", 0, 3, M::Clamp}, FilterRow{1, -5, 2, "rr", 0, -5, M::Wrap},
                    FilterRow{2, 3, 3, "rr", 6, 0, M::Ignore}, FilterRow{3, 0, 1, "rg", 0, 0, M::Ignore},
                    FilterRow{4, -2, 2, "rg", -8, -4, M::Ignore}, FilterRow{5, 7, 1, "gg", 0, 2.8, M::Clamp},
                    FilterRow{6, -5, 2, "gg", -4, 0, M::Wrap}, FilterRow{7, 7, 2, "rg", 12, 6, M::Clamp},
                    FilterRow{7, -1, 3, "rg", 0, 0, M::Clamp}, FilterRow{7, -5, 1, "rg", -8, -4, M::Clamp},
                    FilterRow{8, -5, 1, "rg", 8, 4, M::Clamp}, FilterRow{8, 9, 2, "rg", 16, 8, M::Clamp},
                    FilterRow{9, 0, 1, "rr", 0, 20, M::Ignore}, FilterRow{9, -40, 2, "rr", 40, 0, M::Ignore},
                    FilterRow{9, 10, 3, "rr", 0, 3, M::Ignore}, FilterRow{9, -10, 3, "rr", 5, 0, M::Ignore}),
    [](const testing::TestParamInfo<FilterRow>& info) { return std::to_string(info.index); });

TEST(DistortFilters, TwirlPicksItsPictureBySignAndEffectZeroBuildsNothing) {
    lumivex::DistortPass pass;
    pass.width = 300;
    pass.height = 600;
    pass.installFolder = drive::Root::defaultAssetSource();
    pass.effect = 8;
    pass.degree = 4;
    const auto clockwise = lumivex::distortFilter(pass);
    // Only the sign changes between the two passes. Since effect 8 scales by the magnitude, the
    // direction has to come from the map.
    pass.degree = -4;
    const auto anticlockwise = lumivex::distortFilter(pass);
    ASSERT_TRUE(clockwise && anticlockwise);
    // Portrait canvas: an H × H map reaching beyond the left and right edges.
    EXPECT_EQ(clockwise->mapBitmap->width(), 600);
    EXPECT_EQ(clockwise->mapPoint, QPoint(-150, 0));
    // Opposite turns: the maps differ off the centre.
    EXPECT_NE(clockwise->mapBitmap->getPixel32(200, 300), anticlockwise->mapBitmap->getPixel32(200, 300));
    pass.effect = 0;
    EXPECT_FALSE(lumivex::distortFilter(pass));
    pass.effect = 3;
    // Effect 3 needs a picture, so a folder without one leaves nothing to build from.
    pass.installFolder = QStringLiteral("/nonexistent");
    EXPECT_FALSE(lumivex::distortFilter(pass));
}

TEST(DistortFilters, StripeBandsFollowTheTextHeight) {
    lumivex::DistortPass pass;
    pass.effect = 9;
    pass.width = 200;
    pass.height = 400;
    pass.target = 3;
    pass.textWidth = 100;
    pass.textHeight = 50;
    pass.degree = 81; // band (101 - 81) × 0.5 = 10 pixels
    const auto filter = lumivex::distortFilter(pass);
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->mapBitmap->height(), 400);
    // Row 9 ends the first band and row 19 the second. A band taken from the canvas height would
    // be 20 × 4 = 80 pixels, and row 9 would still be dark.
    EXPECT_GT(red(*filter->mapBitmap, 0, 9), 240);
    EXPECT_LT(red(*filter->mapBitmap, 0, 19), 15);
}

} // namespace
