/*
 * Records shapes, fills and line styles in a Graphics, paints them into a small buffer and checks
 * single pixels. The paint helper starts from a transparent buffer, so a pixel that no shape
 * touched reads as 0. A style is set before the shapes that use it, and shapes drawn under one
 * fill belong to one path. Bounds and hit tests are asked of the Graphics itself and need no
 * painting.
 */
#include "runtime/draw/Graphics.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Paints a drawing onto a transparent buffer at identity and returns it.
PixelBuffer::Ptr paint(const Graphics& g, int w, int h, const QTransform& m = {}) {
    auto buffer = PixelBuffer::create(w, h, kTransparent);
    paintGraphics(g, *buffer, m, buffer->rect());
    return buffer;
}

// Alpha is the top byte of an ARGB pixel.
int alphaAt(const PixelBuffer& b, int x, int y) {
    return static_cast<int>(b.getPixel32(x, y) >> 24);
}

struct CornerRow {
    const char* what;
    CornerRadii radii;
    std::array<bool, 4> rounded; // top-left, top-right, bottom-left, bottom-right
};

class RoundRectCornersTest : public ::testing::TestWithParam<CornerRow> {};

// Each probe is one pixel in from its corner. With radius 10 the near corner (2, 2) of pixel (1,
// 1) is about 11.3 from the arc's centre (10, 10), so the pixel lies wholly outside the curve and
// alpha is exactly 0. A square corner covers it fully and gives 255.
TEST_P(RoundRectCornersTest, OnlyTheNamedCornersAreCut) {
    Graphics g;
    g.beginFill(0x00FF00);
    g.drawRoundRectComplex(0, 0, 40, 40, GetParam().radii);
    const auto b = paint(g, 40, 40);
    const std::array<QPoint, 4> corners{QPoint(1, 1), QPoint(38, 1), QPoint(1, 38), QPoint(38, 38)};
    for (std::size_t i = 0; i < 4; ++i) {
        const int a = alphaAt(*b, corners[i].x(), corners[i].y());
        if (GetParam().rounded[i])
            EXPECT_EQ(a, 0) << GetParam().what << " corner " << i;
        else
            EXPECT_EQ(a, 255) << GetParam().what << " corner " << i;
    }
    // The centre stays filled even in the row with radius 500.
    EXPECT_EQ(alphaAt(*b, 20, 20), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, RoundRectCornersTest,
    ::testing::Values(
        CornerRow{"none", {0, 0, 0, 0}, {false, false, false, false}},
        CornerRow{"all", {10, 10, 10, 10}, {true, true, true, true}},
        CornerRow{"top-left and bottom-right", {10, 0, 0, 10}, {true, false, false, true}},
        CornerRow{"top-right and bottom-left", {0, 10, 10, 0}, {false, true, true, false}},
        CornerRow{"top", {10, 10, 0, 0}, {true, true, false, false}},
        CornerRow{"bottom", {0, 0, 10, 10}, {false, false, true, true}},
        CornerRow{"radius beyond half the side is limited", {500, 0, 0, 0}, {true, false, false, false}}));

// The rectangle spans -10..10 by -5..5 and the circle 45..55 on both axes, so the union runs from
// (-10, -5) to (55, 55), which is 65 by 60. The invisible fill still counts.
TEST(GraphicsTest, BoundsUniteEveryFillTransparentOnesIncluded) {
    Graphics g;
    g.beginFill(0, 0);
    g.drawRect(-10, -5, 20, 10);
    g.beginFill(0xFF0000);
    g.drawCircle(50, 50, 5);
    EXPECT_EQ(g.bounds(), QRectF(-10, -5, 65, 60));
    g.clear();
    EXPECT_TRUE(g.bounds().isNull());
}

TEST(GraphicsTest, TransparentFillPaintsNothing) {
    Graphics g;
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(0, 0, 8, 8);
    const auto b = paint(g, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(b->getPixel32(x, y), 0u);
}

// The edge falls at 128 / 255 of the width, about x = 50.2, inside pixel 50. That pixel may be
// either colour but not a blend; its neighbours 49 and 51 are fixed.
TEST(GraphicsTest, HardGradientStopsGiveAHardEdgeInPixels) {
    Graphics g;
    g.beginGradientFill(GradientType::Linear,
                        {{0xFF0000, 1, 0}, {0xFF0000, 1, 128}, {0x0000FF, 1, 128}, {0x0000FF, 1, 255}},
                        GradientBox{100, 10, 0, 0, 0});
    g.drawRect(0, 0, 100, 10);
    const auto b = paint(g, 100, 10);
    for (int x = 0; x < 100; ++x) {
        const Argb c = b->getPixel32(x, 5);
        ASSERT_TRUE(c == 0xFFFF0000u || c == 0xFF0000FFu) << "mixed colour at " << x;
    }
    EXPECT_EQ(b->getPixel32(49, 5), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(51, 5), 0xFF0000FFu);
}

TEST(GraphicsTest, ZeroSizeGradientBoxFillsWithTheRatioZeroColour) {
    Graphics g;
    g.beginGradientFill(GradientType::Radial, {{0x00FF00, 1, 0}, {0x0000FF, 1, 255}},
                        GradientBox{0, 0, 0, 0, 0}, SpreadMethod::Repeat);
    g.drawRect(0, 0, 6, 6);
    const auto b = paint(g, 6, 6);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(5, 5), 0xFF00FF00u);
}

// Scaling by 4 stretches the 10-wide box over 40 pixels. The centre of pixel 2 then lies at 2.5 /
// 40, about 16 of 255, and that of pixel 37 at 37.5 / 40, about 239.
TEST(GraphicsTest, GradientFollowsTheOwnersTransform) {
    Graphics g;
    g.beginGradientFill(GradientType::Linear, {{0x000000, 1, 0}, {0xFFFFFF, 1, 255}},
                        GradientBox{10, 10, 0, 0, 0});
    g.drawRect(0, 0, 10, 10);
    const auto b = paint(g, 40, 10, QTransform::fromScale(4, 1));
    EXPECT_LT(b->getPixel32(2, 5) & 0xFF, 20u);
    EXPECT_GT(b->getPixel32(37, 5) & 0xFF, 235u);
}

// Red where x + y is even, blue where it is odd, so a shift of one pixel swaps the colours.
PixelBuffer::Ptr checker() {
    auto tile = PixelBuffer::create(2, 2, 0xFFFF0000u);
    tile->setPixel32(1, 0, 0xFF0000FFu);
    tile->setPixel32(0, 1, 0xFF0000FFu);
    return tile;
}

TEST(GraphicsTest, BitmapFillRepeatsFromTheOwnersOriginUnsmoothed) {
    Graphics g;
    g.beginBitmapFill(checker());
    g.drawRect(1, 1, 7, 7); // starts off the tile grid: the tile stays anchored at (0, 0)
    const auto b = paint(g, 8, 8);
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            ASSERT_EQ(b->getPixel32(x, y), (x + y) % 2 == 0 ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
    // The rectangle begins at (1, 1), so the origin stays unpainted although the tile is anchored
    // there.
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
}

// The tile's red pixel (0, 0) moves to (1, 0), and (0, 0) wraps round to the tile's blue pixel (1,
// 0).
TEST(GraphicsTest, BitmapFillMatrixMovesTheTile) {
    Graphics g;
    g.beginBitmapFill(checker(), QTransform::fromTranslate(1, 0));
    g.drawRect(0, 0, 4, 4);
    const auto b = paint(g, 4, 4);
    EXPECT_EQ(b->getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(0, 0), 0xFF0000FFu);
}

// A fill whose bitmap has already been disposed must paint nothing rather than fail.
TEST(GraphicsTest, DisposedBitmapFillDrawsNothing) {
    auto tile = checker();
    tile->dispose();
    Graphics g;
    g.beginBitmapFill(tile);
    g.drawRect(0, 0, 4, 4);
    const auto b = paint(g, 4, 4);
    EXPECT_EQ(b->getPixel32(2, 2), 0u);
}

// A line of width 4 on the edge x = 10 covers 8..12. Bounds therefore grow by half the width on
// each side, from 20 to 24.
TEST(GraphicsTest, OutlineIsCentredOnTheEdge) {
    Graphics g;
    g.lineStyle(4, 0x00FF00);
    g.drawRect(10, 10, 20, 20);
    const auto b = paint(g, 40, 40);
    EXPECT_EQ(b->getPixel32(9, 20), 0xFF00FF00u);  // outside half
    EXPECT_EQ(b->getPixel32(11, 20), 0xFF00FF00u); // inside half
    EXPECT_EQ(b->getPixel32(20, 20), 0u);          // no fill
    EXPECT_EQ(b->getPixel32(5, 20), 0u);
    EXPECT_EQ(g.bounds(), QRectF(8, 8, 24, 24));
}

// The bitmap replaces the line's colour while the width from lineStyle stays. Half of the left
// line falls outside the buffer, which leaves columns 0 and 1 to show the tile.
TEST(GraphicsTest, BitmapOutlineUsesTheTile) {
    Graphics g;
    g.lineStyle(4);
    g.lineBitmapStyle(checker());
    g.drawRect(0, 0, 16, 16);
    const auto b = paint(g, 16, 16);
    EXPECT_EQ(b->getPixel32(0, 8), 0xFFFF0000u);
    EXPECT_EQ(b->getPixel32(1, 8), 0xFF0000FFu);
    EXPECT_EQ(b->getPixel32(8, 8), 0u);
}

// A point in the inner rectangle lies inside two outlines, an even number, so it is a hole. The
// hit test must agree with what is painted.
TEST(GraphicsTest, ShapesUnderOneFillFormOneEvenOddPath) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 10, 10);
    g.drawRect(2, 2, 6, 6);
    const auto b = paint(g, 10, 10);
    EXPECT_EQ(alphaAt(*b, 1, 1), 255);
    EXPECT_EQ(alphaAt(*b, 5, 5), 0);
    EXPECT_TRUE(g.hitTest(QPointF(1, 1)));
    EXPECT_FALSE(g.hitTest(QPointF(5, 5)));
}

} // namespace
} // namespace rt
