/*
 * Checks that masking with a drawing or a gradient changes alpha as it should, and that filters
 * can be applied inside an existing buffer. Simple cases look at single pixels. The gradient tests
 * build the same result in two ways, once through drawing operations and once through
 * maskWithGradient, and demand identical stored pixels. Both ways start from noise(), which must
 * give the same picture on each call for that to work.
 */
#include "runtime/draw/AlphaMask.h"

#include "runtime/filters/FilterInPlace.h"

#include <gtest/gtest.h>

namespace {

using namespace rt;

// The three channels differ, so a mix-up or a loss of colour would show.
constexpr Argb kPurple = 0xFF8040C0u;

PixelBuffer::Ptr solid(int w, int h, Argb colour = kPurple) {
    return PixelBuffer::create(w, h, colour);
}

TEST(AlphaMask, MultipliesAlphaOverTheDrawingsBoundsAndKeepsColour) {
    auto pixels = solid(20, 10);
    Graphics mask;
    mask.beginFill(0, 0.5);
    mask.drawRect(5, 0, 5, 10);
    mask.endFill();
    maskWithDrawing(*pixels, mask);
    EXPECT_EQ(pixels->getPixel32(2, 5), kPurple); // outside the bounds: untouched
    EXPECT_EQ(pixels->getPixel32(15, 5), kPurple);
    const Argb inside = pixels->getPixel32(7, 5);
    // Opaque times 0.5 gives 255 * 0.5, about 128. The colours get a wider margin, because they
    // are read back from premultiplied pixels.
    EXPECT_NEAR(static_cast<int>(inside >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((inside >> 16) & 0xFF), 0x80, 2); // the straight colour stays
    EXPECT_NEAR(static_cast<int>(inside & 0xFF), 0xC0, 2);
}

TEST(AlphaMask, AClearingRectangleEmptiesAllItsOtherFillsLeaveOut) {
    auto pixels = solid(20, 10);
    Graphics mask;
    // Widens the drawing's bounds to the whole buffer while adding no alpha of its own, so
    // anything the later fill leaves out is multiplied by 0. Without it, pixels outside the fill
    // would stay as they were.
    addClearingRect(mask, 20, 10);
    mask.beginFill(0, 1);
    mask.drawRect(4, 2, 6, 4);
    mask.endFill();
    maskWithDrawing(*pixels, mask);
    EXPECT_EQ(pixels->getPixel32(6, 4), kPurple);
    for (QPoint p : {QPoint(0, 0), QPoint(19, 9), QPoint(12, 4), QPoint(6, 8)})
        EXPECT_EQ(pixels->getPixel32(p.x(), p.y()) >> 24, 0u) << p.x() << "," << p.y();

    auto cleared = solid(8, 8);
    Graphics nothingElse;
    addClearingRect(nothingElse, 8, 8);
    maskWithDrawing(*cleared, nothingElse);
    EXPECT_EQ(cleared->getPixel32(4, 4), 0u);
}

TEST(AlphaMask, AGradientBoxOfNoSizeFillsWithItsFirstStop) {
    auto pixels = solid(10, 10);
    Graphics mask;
    // With a box of no size there is no way to place a point along the gradient. The first stop
    // decides, 0.25 * 255 = 64, and not the opaque second one.
    mask.beginGradientFill(GradientType::Linear, {{0, 0.25, 0}, {0, 1, 255}}, GradientBox{0, 0, 0, 0, 0});
    mask.drawRect(0, 0, 10, 10);
    mask.endFill();
    maskWithDrawing(*pixels, mask);
    EXPECT_NEAR(static_cast<int>(pixels->getPixel32(5, 5) >> 24), 64, 1);
}

// Premultiplied pixels of every alpha, some fully transparent.
PixelBuffer::Ptr noise(int w, int h) {
    // The contents are not set at creation, so the loops below must write each pixel.
    auto pixels = PixelBuffer::createForOverwrite(w, h);
    // A fixed seed makes each call with the same size return the same picture.
    std::uint32_t s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which is what scatters the values over all
            // four channels.
            s = s * 1664525u + 1013904223u;
            pixels->setPixel32(x, y, (x + y) % 7 == 0 ? 0u : s);
        }
    return pixels;
}

TEST(AlphaMask, AGradientMaskGivesTheAlphaBlendOfTheGradientFilledOverTheBuffer) {
    struct Case {
        GradientType type;
        std::vector<GradientStop> stops;
        GradientBox box;
        SpreadMethod spread;
    };
    // Each stop is a colour, an alpha and a position from 0 to 255. This one stays opaque up to
    // 204, four fifths of the way, and then fades out.
    const std::vector<GradientStop> fade{{0, 1, 0}, {0, 1, 204}, {0, 0, 255}};
    // Together these cover both gradient types, the three ways to go on past the end, rotated and
    // shifted boxes, and a box of no size.
    const std::vector<Case> cases{
        {GradientType::Radial, fade, GradientBox{61, 37, 0, 0, 0}, SpreadMethod::Pad},
        {GradientType::Radial,
         {{0xFF0000, 0.3, 0}, {0, 1, 128}},
         GradientBox{20, 30, 0.7, 9, -4},
         SpreadMethod::Reflect},
        {GradientType::Linear,
         {{0, 0, 0}, {0, 1, 100}, {0, 0.5, 255}},
         GradientBox{25, 10, 1.2, 3, 3},
         SpreadMethod::Repeat},
        {GradientType::Linear, fade, GradientBox{0, 0, 0, 0, 0}, SpreadMethod::Pad},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto expected = noise(61, 37);
        Graphics fill;
        fill.beginGradientFill(c.type, c.stops, c.box, c.spread);
        fill.drawRect(0, 0, 61, 37);
        fill.endFill();
        // The gradient is painted alone on a transparent buffer and then blended in Alpha mode, so
        // each pixel's alpha is multiplied by the gradient's alpha there.
        auto alpha = PixelBuffer::create(61, 37, kTransparent);
        paintGraphics(fill, *alpha, QTransform(), alpha->rect());
        expected->draw(*alpha, QTransform(), 1.0, BlendMode::Alpha);

        auto masked = noise(61, 37);
        maskWithGradient(*masked, GradientPaint(c.type, c.stops, c.box, c.spread));
        // Compares the stored rows directly, so not even a rounding difference is allowed. ASSERT
        // ends the test at the first mismatch instead of reporting up to 61 * 37 = 2257 of them.
        for (int y = 0; y < 37; ++y)
            for (int x = 0; x < 61; ++x)
                ASSERT_EQ(masked->row(y)[x], expected->row(y)[x]) << "case " << i << " at " << x << "," << y;
    }
}

// Over a rectangle it gives what a mask of that gradient-filled rectangle (after a clearing rectangle or
// not) gives: the gradient inside, cleared or untouched outside.
TEST(AlphaMask, GradientOverARectangleMatchesTheMaskOfThatRectangle) {
    const std::vector<GradientStop> feather{{0, 1, 0}, {0, 1, 127.5}, {0, 0, 255}};
    // One rectangle lies inside the buffer, one hangs over its left and bottom edges, and one is
    // empty. The empty one must leave the picture alone, or clear it entirely when clearing is on.
    for (const QRect r : {QRect(7, 5, 30, 20), QRect(-9, 20, 40, 30), QRect(10, 10, 0, 0)}) {
        for (const bool clearing : {false, true}) {
            // The box follows the rectangle, so the gradient is centred on it even where part of
            // it lies outside the buffer.
            const GradientBox box{double(r.width()), double(r.height()), 0, double(r.x()), double(r.y())};
            auto expected = noise(61, 37);
            Graphics mask;
            if (clearing) addClearingRect(mask, 61, 37);
            mask.beginGradientFill(GradientType::Radial, feather, box);
            mask.drawRect(r.x(), r.y(), r.width(), r.height());
            mask.endFill();
            maskWithDrawing(*expected, mask);

            auto masked = noise(61, 37);
            maskWithGradient(*masked, GradientPaint(GradientType::Radial, feather, box, SpreadMethod::Pad), r,
                             clearing);
            for (int y = 0; y < 37; ++y)
                for (int x = 0; x < 61; ++x)
                    ASSERT_EQ(masked->row(y)[x], expected->row(y)[x])
                        << r.x() << "," << r.y() << (clearing ? " clearing" : "") << " at " << x << "," << y;
        }
    }
}

TEST(FilterInPlace, BlursOnlyTheRectangleAndSpreadsOverItsAffectedRectangle) {
    auto pixels = PixelBuffer::create(40, 20, kOpaqueWhite);
    pixels->fillRect(QRect(0, 0, 10, 20), kOpaqueBlack); // outside the rectangle: not read
    const QRect area(15, 5, 10, 10);
    pixels->fillRect(area, 0xFFFF0000u);
    // Blurs sideways only, so the affected rectangle grows to the left and right while its top
    // stays where it was.
    const BlurFilter blur{6, 0, 1};
    const QRect affected = applyFilterInPlace(*pixels, area, blur);
    EXPECT_EQ(affected, PixelBuffer::generateFilterRect(area, blur));
    EXPECT_EQ(affected.top(), area.top());
    EXPECT_LT(affected.left(), area.left());
    // Beside the rectangle the red spreads half-transparent over what was white; its own edge thins out.
    const Argb beside = pixels->getPixel32(area.left() - 1, 10);
    EXPECT_LT(beside >> 24, 255u);
    EXPECT_GT((beside >> 16) & 0xFF, 0u);
    // Pixels beyond the affected rectangle keep their values, both far to the side and above the
    // area.
    EXPECT_EQ(pixels->getPixel32(5, 10), kOpaqueBlack);
    EXPECT_EQ(pixels->getPixel32(20, 2), kOpaqueWhite);
    EXPECT_EQ(applyFilterInPlace(*pixels, QRect(), blur), QRect());
}

TEST(FilterInPlace, EdgeRepeatingBlurKeepsAFlatOpaquePictureAsItIs) {
    auto flat = PixelBuffer::create(30, 20, 0xFF808080u);
    // A plain blur would average in transparency at the border and thin it out. With the edge
    // pixels repeated, each average is taken over equal values, and three passes must not let
    // rounding shift them.
    blurWithEdgesRepeated(*flat, BlurFilter{12, 9, 3});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(flat->getPixel32(x, y), 0xFF808080u) << x << "," << y;
}

} // namespace
