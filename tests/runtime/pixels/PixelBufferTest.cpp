/*
 * Exercises PixelBuffer through its public calls: creation and alignment, single-pixel and array
 * access, drawing and copying, quarter turns, disposal, and the generation counter that moves on
 * writes. Colours go in and come out as straight ARGB while the rows hold premultiplied values, so
 * exact comparisons mostly use opaque colours and translucent ones allow a difference of one. Most
 * tests build small buffers whose pixel values encode their position, which shows where each pixel
 * went.
 */
#include "runtime/pixels/PixelBuffer.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace rt;

namespace {

struct SizeRow {
    double w, h;
    int wantW, wantH;
};

class BufferSize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(BufferSize, TruncatesAndNeverGoesBelowOne) {
    const auto& r = GetParam();
    const auto b = PixelBuffer::create(r.w, r.h, kOpaqueBlack);
    EXPECT_EQ(b->width(), r.wantW);
    EXPECT_EQ(b->height(), r.wantH);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b->bits()) % 64, 0u);
    // The stride is in pixels of four bytes, and a multiple of 64 bytes keeps each row aligned,
    // not just the first. A row of 33 pixels is 132 bytes, so it needs a stride of at least 48
    // pixels (192 bytes).
    EXPECT_EQ(b->stridePixels() * 4 % 64, 0);
    EXPECT_EQ(b->getPixel32(r.wantW - 1, r.wantH - 1), kOpaqueBlack);
}

// Fractions are cut, not rounded (2.9 gives 2), and zero, negative and NaN sizes become 1.
INSTANTIATE_TEST_SUITE_P(Sizes, BufferSize,
                         ::testing::Values(SizeRow{0, 0, 1, 1}, SizeRow{-5, 2.9, 1, 2},
                                           SizeRow{3.7, 4.2, 3, 4},
                                           SizeRow{std::numeric_limits<double>::quiet_NaN(), 17, 1, 17},
                                           SizeRow{0.99, 1, 1, 1}, SizeRow{33, 1, 33, 1}));

TEST(PixelBuffer, StraightColourRoundTripsThroughPremultipliedStorage) {
    const auto b = PixelBuffer::create(2, 1, 0x80FF8040u);
    const Argb back = b->getPixel32(0, 0);
    EXPECT_EQ(back >> 24, 0x80u);
    // Eight-bit premultiplied storage loses precision: green 0x80 at alpha 0x80 is stored as about
    // 64, and 64 * 255 / 128 is 127.5, so it may come back as 127 or 128.
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int((back >> shift) & 0xFF), int((0x80FF8040u >> shift) & 0xFF), 1);
    EXPECT_EQ(b->row(0)[0], premultiply(0x80FF8040u));
    EXPECT_EQ(premultiply(0x00FFFFFFu), 0u);
    EXPECT_EQ(unpremultiply(0u), 0u);
    EXPECT_EQ(premultiply(0xFF123456u), 0xFF123456u);
}

TEST(PixelBuffer, ReadsOutsideAreTransparentAndWritesOutsideAreIgnored) {
    const auto b = PixelBuffer::create(2, 2, kOpaqueWhite);
    const auto g = b->generation();
    b->setPixel32(-1, 0, kOpaqueBlack);
    b->setPixel32(2, 0, kOpaqueBlack);
    // A write that falls outside must not count as a change.
    EXPECT_EQ(b->generation(), g);
    EXPECT_EQ(b->getPixel32(5, 5), 0u);
    b->setPixel32(1, 1, kOpaqueBlack);
    EXPECT_GT(b->generation(), g);
    EXPECT_EQ(b->getPixel32(1, 1), kOpaqueBlack);
}

TEST(PixelBuffer, ArrayReadsAndWritesClipToTheBuffer) {
    const auto b = PixelBuffer::create(3, 3, kTransparent);
    const std::vector<Argb> px{0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u};
    b->setPixels(QRect(2, 2, 2, 2), px); // only the first lands inside
    EXPECT_EQ(b->getPixel32(2, 2), 0xFF000001u);
    b->setPixels(QRect(0, 0, 2, 2), px);
    EXPECT_EQ(b->getPixels(QRect(0, 0, 2, 2)), px);
    // The result holds just the part inside the buffer, here pixel (0, 0), and is not padded to
    // four entries.
    EXPECT_EQ(b->getPixels(QRect(-1, -1, 2, 2)), std::vector<Argb>{0xFF000001u});
    b->setPixels(QRect(0, 0, 3, 1), std::span<const Argb>(px.data(), 1)); // short input: stops, no overrun
    // Still the value from the 2 x 2 write above, since the input ended after one pixel.
    EXPECT_EQ(b->getPixel32(1, 0), 0xFF000002u);
}

TEST(PixelBuffer, DisposeIsIdempotentAndADisposedBufferDrawsNothing) {
    const auto src = PixelBuffer::create(2, 2, kOpaqueBlack);
    const auto dst = PixelBuffer::create(2, 2, kOpaqueWhite);
    src->dispose();
    src->dispose();
    EXPECT_TRUE(src->isDisposed());
    EXPECT_EQ(src->getPixel32(0, 0), 0u);
    EXPECT_TRUE(src->qimage().isNull());
    dst->draw(*src);
    dst->copyPixels(*src, src->rect(), {0, 0});
    EXPECT_EQ(dst->getPixel32(0, 0), kOpaqueWhite);
    // Writing to a disposed buffer must neither fail nor bring its memory back.
    src->fillRect(src->rect(), kOpaqueWhite);
    src->draw(*dst);
    EXPECT_TRUE(src->isDisposed());
}

TEST(PixelBuffer, QImageSharesTheMemory) {
    const auto b = PixelBuffer::create(4, 4, kTransparent);
    QImage img = b->qimage();
    img.setPixel(1, 2, 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(1, 2), 0xFF00FF00u);
    // toImage gives a separate copy, so the fill that follows does not reach it, whereas qimage is
    // a view of the buffer's own pixels.
    const QImage copy = b->toImage();
    b->fillRect(b->rect(), kOpaqueBlack);
    EXPECT_EQ(copy.pixel(1, 2), 0xFF00FF00u);
    EXPECT_TRUE(PixelBuffer::fromImage(QImage())->rect() == QRect(0, 0, 1, 1));
}

TEST(PixelBuffer, CopyPixelsHandlesOverlapWithItselfAndMerges) {
    const auto b = PixelBuffer::create(4, 1, kTransparent);
    for (int x = 0; x < 4; ++x)
        b->setPixel32(x, 0, 0xFF000000u | x);
    // Moves 0, 1, 2 one place right onto themselves, which should give 0, 0, 1, 2. A plain
    // left-to-right copy would read pixels it had just overwritten and give 0, 0, 0, 0.
    b->copyPixels(*b, QRect(0, 0, 3, 1), {1, 0});
    EXPECT_EQ(b->getPixels(b->rect()),
              (std::vector<Argb>{0xFF000000u, 0xFF000000u, 0xFF000001u, 0xFF000002u}));

    const auto dst = PixelBuffer::create(1, 1, kOpaqueWhite);
    const auto half = PixelBuffer::create(1, 1, 0x80000000u);
    dst->copyPixels(*half, half->rect(), {0, 0}, true);
    // Merging black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127; without merging,
    // the source replaces the pixel, alpha included.
    EXPECT_NEAR(int(dst->getPixel32(0, 0) & 0xFF), 127, 1);
    EXPECT_EQ(dst->getPixel32(0, 0) >> 24, 0xFFu);
    dst->copyPixels(*half, half->rect(), {0, 0}, false);
    EXPECT_EQ(dst->getPixel32(0, 0), 0x80000000u);
}

TEST(PixelBuffer, CopyChannelMovesOneChannelIntoAnother) {
    const auto src = PixelBuffer::create(2, 1, 0xFF40C020u);
    const auto dst = PixelBuffer::create(2, 1, 0xFF000000u);
    dst->copyChannel(*src, src->rect(), {0, 0}, Channel::Green, Channel::Alpha);
    EXPECT_EQ(dst->getPixel32(1, 0) >> 24, 0xC0u);
    dst->copyChannel(*src, src->rect(), {1, 0}, Channel::Red, Channel::Blue); // clipped at the right edge
    // Pixel 1 has alpha 0xC0 by now, so blue 64 is stored as 48 and reads back as 48 * 255 / 192 =
    // 63.75, which must round up to 64.
    EXPECT_EQ(dst->getPixel32(1, 0) & 0xFF, 0x40u);
    EXPECT_EQ(dst->getPixel32(0, 0) & 0xFF, 0x00u);
}

TEST(PixelBuffer, QuarterTurnsAreExactRemaps) {
    const auto b = PixelBuffer::create(3, 2, kTransparent);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            b->setPixel32(x, y, 0xFF000000u | (y * 3 + x));
    const auto r1 = b->rotatedQuarterTurns(1);
    const auto r2 = b->rotatedQuarterTurns(2);
    const auto r3 = b->rotatedQuarterTurns(-1);
    ASSERT_EQ(r1->width(), 2);
    ASSERT_EQ(r1->height(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Argb p = b->getPixel32(x, y);
            // Positive turns go clockwise. The pixel at (2, 0) lands at (1, 2) after one turn, (0,
            // 1) after two and (0, 0) after minus one.
            EXPECT_EQ(r1->getPixel32(1 - y, x), p);
            EXPECT_EQ(r2->getPixel32(2 - x, 1 - y), p);
            EXPECT_EQ(r3->getPixel32(y, 2 - x), p);
        }
    EXPECT_EQ(b->rotatedQuarterTurns(4)->getPixels(b->rect()), b->getPixels(b->rect()));
}

TEST(PixelBuffer, GenerationCountsEveryWrite) {
    const auto b = PixelBuffer::create(2, 2, kTransparent);
    const auto other = PixelBuffer::create(2, 2, kOpaqueBlack);
    std::uint64_t g = b->generation();
    // Moves the baseline on each call, so every check covers just the operation before it.
    auto bumped = [&] {
        const bool changed = b->generation() > g;
        g = b->generation();
        return changed;
    };
    b->fillRect(b->rect(), kOpaqueWhite);
    EXPECT_TRUE(bumped());
    b->draw(*other);
    EXPECT_TRUE(bumped());
    b->copyPixels(*other, other->rect(), {0, 0});
    EXPECT_TRUE(bumped());
    b->perlinNoise({});
    EXPECT_TRUE(bumped());
    b->dispose();
    EXPECT_TRUE(bumped());
}

} // namespace
