/*
 * Checks the twelve fade masks, which multiply a picture's alpha by a shape and keep its colour.
 * The shape cases start from an opaque picture, so the alpha read back at a point is the value of
 * the mask there. drawFadeMask reports whether it drew: an index outside 1 to 12, dots too small
 * to draw and a bitmap that is null or has no pixels all give false.
 */
#include "effects/fade_masks.h"

#include <gtest/gtest.h>

namespace {

struct MaskPoint {
    int x;
    int y;
    int alpha; // expected alpha of an opaque member after the mask
    // Largest accepted difference either way; 0 asks for the exact alpha, as in the flat parts of
    // a shape, while points on a slope get a few steps.
    int tolerance;
};

struct MaskCase {
    const char* name;
    int mask;
    // From 0 to 100. What it controls depends on the mask: where a slope begins, how round the
    // corners are or how large the dots are.
    double amount;
    int width;
    int height;
    std::vector<MaskPoint> points;
};

int alphaAt(const rt::PixelBuffer& pixels, int x, int y) {
    return static_cast<int>(pixels.getPixel32(x, y) >> 24);
}

class FadeMaskShapes : public testing::TestWithParam<MaskCase> {};

TEST_P(FadeMaskShapes, MultiplyTheMembersAlphaWhereTheShapeSays) {
    const MaskCase& c = GetParam();
    auto member = rt::PixelBuffer::create(c.width, c.height, 0xFFFF0000u);
    ASSERT_TRUE(lumivex::drawFadeMask(*member, c.mask, c.amount));
    for (const MaskPoint& p : c.points) {
        EXPECT_NEAR(alphaAt(*member, p.x, p.y), p.alpha, p.tolerance) << "at " << p.x << ", " << p.y;
        // Points that are almost or wholly transparent are left out of the colour check, and only
        // their alpha is compared.
        if (alphaAt(*member, p.x, p.y) > 8) {
            EXPECT_EQ(member->getPixel32(p.x, p.y) & 0xFFFFFFu, 0xFF0000u) << "colour kept at " << p.x;
        }
    }
}

// Slopes scale with the picture. Mask 2 at amount 50 on a width of 200 is opaque up to x = 100 and
// then falls to 0 at the right edge, so x = 150 reads about 128 and x = 199 about 1. Mask 3 rises
// from the left instead, and at 100 it reaches half at x = 100. Masks 1 and 4 run from the centre,
// so at 100 the point x = 150, halfway to the side, reads about 128 in both.
INSTANTIATE_TEST_SUITE_P(
    AllTwelve, FadeMaskShapes,
    testing::Values(
        MaskCase{"radialHardAtZero", 1, 0, 200, 100, {{100, 50, 255, 0}, {185, 50, 255, 0}, {1, 1, 0, 0}}},
        MaskCase{"radialFallsAtFull", 1, 100, 200, 100, {{100, 50, 255, 4}, {150, 50, 128, 6}, {2, 2, 0, 0}}},
        MaskCase{"linearStepAtRightEdge", 2, 0, 200, 100, {{0, 10, 255, 0}, {197, 10, 255, 4}}},
        MaskCase{"linearHalfWay", 2, 50, 200, 100, {{50, 10, 255, 0}, {150, 90, 128, 6}, {199, 5, 2, 3}}},
        MaskCase{"linearFadeInFull", 3, 100, 200, 100, {{1, 0, 1, 3}, {100, 50, 128, 6}, {199, 99, 255, 4}}},
        MaskCase{"linearFadeInZero", 3, 0, 200, 100, {{1, 50, 255, 3}}},
        MaskCase{"holeFull", 4, 100, 200, 100, {{100, 50, 0, 4}, {150, 50, 128, 6}, {0, 0, 255, 0}}},
        MaskCase{"holeAtZeroKeepsAlpha", 4, 0, 200, 100, {{105, 50, 255, 3}, {0, 99, 255, 0}}},
        MaskCase{
            "stadium", 5, 100, 200, 100, {{1, 1, 0, 0}, {198, 98, 0, 0}, {5, 50, 255, 0}, {100, 1, 255, 0}}},
        MaskCase{"cornersNoRadius", 5, 0, 200, 100, {{0, 0, 255, 0}, {199, 99, 255, 0}}},
        MaskCase{
            "diagonal", 6, 60, 200, 100, {{1, 1, 0, 0}, {198, 1, 255, 0}, {1, 98, 255, 0}, {198, 98, 0, 0}}},
        MaskCase{
            "cross", 7, 60, 200, 100, {{1, 1, 255, 0}, {198, 1, 0, 0}, {1, 98, 0, 0}, {198, 98, 255, 0}}},
        MaskCase{"top", 8, 60, 200, 100, {{1, 1, 0, 0}, {198, 1, 0, 0}, {1, 98, 255, 0}, {198, 98, 255, 0}}},
        MaskCase{
            "bottom", 9, 60, 200, 100, {{1, 1, 255, 0}, {198, 1, 255, 0}, {1, 98, 0, 0}, {198, 98, 0, 0}}},
        // cell 40 x 30, tile 60 x 45: dots repeat every 60 across and 45 down
        MaskCase{"hardDots",
                 10,
                 40,
                 400,
                 300,
                 {{20, 15, 255, 0},
                  {50, 15, 0, 0},
                  {80, 15, 255, 0},
                  {20, 40, 0, 0},
                  {20, 60, 255, 0},
                  {380, 285, 255, 0}}},
        // cell 31.25, tile cut to 31
        MaskCase{"rimmedDots",
                 11,
                 50,
                 250,
                 250,
                 {{15, 15, 255, 0}, {0, 0, 0, 0}, {46, 46, 255, 0}, {31, 15, 0, 40}}},
        MaskCase{"softDots", 12, 100, 200, 200, {{25, 25, 255, 10}, {37, 25, 128, 12}, {0, 0, 0, 0}}}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(FadeMask, NoneOrUnknownIndexLeavesTheMemberUnchanged) {
    // 0 and 13 are the nearest values on either side of the valid range.
    for (int mask : {0, -1, 13}) {
        for (double amount : {0.0, 50.0, 100.0}) {
            auto member = rt::PixelBuffer::create(120, 80, 0xFF336699u);
            EXPECT_FALSE(lumivex::drawFadeMask(*member, mask, amount));
            EXPECT_EQ(member->getPixel32(0, 0), 0xFF336699u);
            EXPECT_EQ(member->getPixel32(60, 40), 0xFF336699u);
        }
    }
}

TEST(FadeMask, DotsUnderOnePixelLeaveTheMemberUnchanged) {
    auto member = rt::PixelBuffer::create(60, 60, 0xFFFFFFFFu);
    // The cells noted in the rows above fit side × amount / 400: 400 at amount 40 gives 40. Here
    // 60 at amount 4 gives 0.6 of a pixel, too small for a dot.
    EXPECT_FALSE(lumivex::drawFadeMask(*member, 11, 4));
    EXPECT_FALSE(lumivex::drawFadeMask(*member, 10, 0));
    EXPECT_EQ(member->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST(FadeMask, SameMaskIsInProportionOnBothSizes) {
    auto small = rt::PixelBuffer::create(100, 50, 0xFFFFFFFFu);
    auto large = rt::PixelBuffer::create(200, 100, 0xFFFFFFFFu);
    ASSERT_TRUE(lumivex::drawFadeMask(*small, 2, 100));
    ASSERT_TRUE(lumivex::drawFadeMask(*large, 2, 100));
    // x = 25 of 100 and x = 50 of 200 are both a quarter of the way across. The tolerance covers
    // rounding and the slightly different positions of the pixel centres.
    EXPECT_NEAR(alphaAt(*small, 25, 10), alphaAt(*large, 50, 20), 4);
    EXPECT_NEAR(alphaAt(*small, 75, 10), alphaAt(*large, 150, 20), 4);
}

TEST(FadeMask, AmountOutsideRangeIsHeldToIt) {
    auto over = rt::PixelBuffer::create(200, 100, 0xFFFFFFFFu);
    auto full = rt::PixelBuffer::create(200, 100, 0xFFFFFFFFu);
    lumivex::drawFadeMask(*over, 2, 400);
    lumivex::drawFadeMask(*full, 2, 100);
    // x = 100 lies halfway down the slope, where an amount not held to 100 would give a different
    // alpha.
    EXPECT_EQ(over->getPixel32(100, 10), full->getPixel32(100, 10));
}

TEST(FadeMask, ANullMemberIsLeftAlone) {
    // The cast gives the null a type and so selects the overload that takes a bitmap pointer.
    EXPECT_FALSE(lumivex::drawFadeMask(static_cast<const rt::Bitmap*>(nullptr), 1, 50));
    // This bitmap exists but has no pixel buffer, a separate case from the null pointer.
    auto empty = rt::Bitmap::create();
    EXPECT_FALSE(lumivex::drawFadeMask(empty.get(), 1, 50));
}

} // namespace
