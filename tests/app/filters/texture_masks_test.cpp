/*
 * Checks the texture drawing functions directly, without the app or its panel. A table of rows
 * feeds one parameterised test: a row names a placement and a size, the mask runs over an opaque
 * buffer, and the alpha left at chosen points is compared. Separate tests cover very small dot
 * steps, the tiled cover with and without a border band, and the blend mode lookup.
 */
#include "filters/texture_panel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

int alphaAt(const rt::PixelBuffer& pixels, int x, int y) {
    return static_cast<int>(pixels.getPixel32(x, y) >> 24);
}

struct Probe {
    int x;
    int y;
    int alpha;
};

struct MaskRow {
    std::string name;
    int placement;
    double size;
    std::vector<Probe> probes;
};

class TextureMasks : public testing::TestWithParam<MaskRow> {};

// An opaque 200 × 100 member: each mask leaves the alpha it prescribes at a few telling points.
TEST_P(TextureMasks, MultiplyTheAlphaOfAnOpaqueMember) {
    const MaskRow& row = GetParam();
    // Alpha starts at 255, so what is read back is the mask's own alpha, not its product with an
    // earlier one.
    auto pixels = rt::PixelBuffer::create(200, 100, 0xFF336699u);
    lumivex::applyTextureMask(*pixels, row.placement, row.size);
    // The tolerance of 8 levels takes up small drawing differences, yet still tells 0, 128 and 255
    // apart.
    for (const Probe& p : row.probes)
        EXPECT_NEAR(alphaAt(*pixels, p.x, p.y), p.alpha, 8) << "at " << p.x << "," << p.y;
}

// In RadialFadeAtFullSize the centre is (100, 50): x = 150 lies halfway to the edge, giving about
// 128, and x = 2 leaves 2/100 × 255, about 5. In HardDotsWithGaps x = 25 falls in the gap of
// columns 20 to 29, and (40, 20) is (10, 5) of a later tile.
INSTANTIATE_TEST_SUITE_P(
    Placements, TextureMasks,
    testing::Values(
        MaskRow{"FullCoverIsUntouched", 1, 50, {{0, 0, 255}, {199, 99, 255}}},
        MaskRow{"RadialHardEdgeAtSizeZero", 2, 0, {{100, 50, 255}, {190, 50, 255}, {0, 0, 0}, {199, 99, 0}}},
        MaskRow{"RadialFadeAtFullSize", 2, 100, {{100, 50, 255}, {150, 50, 128}, {2, 50, 5}, {0, 0, 0}}},
        MaskRow{"FadeToRight", 3, 50, {{0, 50, 255}, {60, 50, 255}, {150, 50, 128}, {199, 50, 0}}},
        MaskRow{"FadeToLeft", 4, 50, {{0, 50, 0}, {50, 50, 128}, {140, 50, 255}, {199, 50, 255}}},
        // Transparent centre rising to the middle stop's own alpha, then opaque at the ellipse.
        MaskRow{"RadialFadeIn", 5, 50, {{100, 50, 0}, {150, 50, 128}, {0, 0, 255}}},
        MaskRow{"SquareCornersAtSizeZero", 6, 0, {{0, 0, 255}, {199, 0, 255}, {0, 99, 255}, {199, 99, 255}}},
        MaskRow{
            "AllCornersRounded", 6, 100, {{0, 0, 0}, {199, 0, 0}, {0, 99, 0}, {199, 99, 0}, {100, 50, 255}}},
        MaskRow{"TopLeftBottomRight", 7, 100, {{0, 0, 0}, {199, 0, 255}, {0, 99, 255}, {199, 99, 0}}},
        MaskRow{"TopRightBottomLeft", 8, 100, {{0, 0, 255}, {199, 0, 0}, {0, 99, 0}, {199, 99, 255}}},
        MaskRow{"TopCorners", 9, 100, {{0, 0, 0}, {199, 0, 0}, {0, 99, 255}, {199, 99, 255}}},
        MaskRow{"BottomCorners", 10, 100, {{0, 0, 255}, {199, 0, 255}, {0, 99, 0}, {199, 99, 0}}},
        // Size 40: step 10, cells 20 × 10, hard dots on 30 × 15 tiles.
        MaskRow{
            "HardDotsWithGaps", 11, 40, {{10, 5, 255}, {25, 5, 0}, {10, 12, 0}, {40, 5, 255}, {40, 20, 255}}},
        MaskRow{"DotsWithSoftRim", 12, 40, {{10, 5, 255}, {0, 0, 0}, {30, 5, 255}}},
        MaskRow{"SoftDots", 13, 40, {{10, 5, 226}, {0, 0, 0}, {15, 5, 115}}}),
    [](const testing::TestParamInfo<MaskRow>& info) { return info.param.name; });

// The smallest step at sizes below 8, and cells under a pixel on a tiny member: drawn without failing.
TEST(TextureMasksEdges, SmallStepsAndTinyMembersDoNotFail) {
    auto big = rt::PixelBuffer::create(400, 400, 0xFFFFFFFFu);
    lumivex::applyTextureMask(*big, 11, 7);
    // Step 1 on 400 pixels: 4 × 4 cells on 6 × 6 tiles.
    EXPECT_EQ(alphaAt(*big, 2, 2), 255);
    // Columns 0 to 3 of the first tile belong to the cell, so x = 5 is in its gap.
    EXPECT_EQ(alphaAt(*big, 5, 2), 0);
    for (int placement : {11, 12, 13}) {
        auto tiny = rt::PixelBuffer::create(40, 30, 0xFFFFFFFFu);
        lumivex::applyTextureMask(*tiny, placement, 0);
        EXPECT_EQ(tiny->width(), 40);
    }
}

TEST(TextureCover, BorderBandShowsTheTileAsAFullCoverWould) {
    auto tile = rt::PixelBuffer::create(8, 8, 0xFF0000FFu);
    // One red pixel in a blue tile makes the tiling phase visible: (11, 21) and (3, 45) both
    // reduce to (3, 5) modulo 8.
    tile->setPixel32(3, 5, 0xFFFF0000u);
    auto full = lumivex::textureCover(tile, 100, 80, std::nullopt);
    auto band = lumivex::textureCover(tile, 100, 80, 20.0);
    EXPECT_EQ(full->getPixel32(11, 21), 0xFFFF0000u); // the tile repeats from the top-left corner
    EXPECT_EQ(band->getPixel32(3, 45), 0xFFFF0000u);
    EXPECT_EQ(band->getPixel32(9, 40), full->getPixel32(9, 40));
    // A band argument of 20 shows about 10 pixels inside the edge: x = 9 is covered, x = 11 is
    // clear, and x = 95 is within 10 of the right edge at 100.
    EXPECT_EQ(alphaAt(*band, 11, 40), 0);
    EXPECT_EQ(alphaAt(*band, 50, 40), 0);
    EXPECT_EQ(alphaAt(*band, 95, 40), 255);
}

TEST(TextureBlendMode, IndexOutsideTheListIsNormal) {
    EXPECT_EQ(lumivex::textureBlendMode(10), rt::BlendMode::Multiply);
    EXPECT_EQ(lumivex::textureBlendMode(13), rt::BlendMode::Subtract);
    // 14 and -1 are the nearest indices past either end of the list.
    EXPECT_EQ(lumivex::textureBlendMode(14), rt::BlendMode::Normal);
    EXPECT_EQ(lumivex::textureBlendMode(-1), rt::BlendMode::Normal);
}

} // namespace
