/*
 * Compares the blur filter with a plain floating-point box blur over a range of widths, then pins
 * down what such a comparison would not explain: the weights of single taps, mirror symmetry,
 * filtering a buffer into itself, and clipping to a smaller destination. runFiltered returns the
 * result with the rectangle it covers, which may start at negative coordinates because a blur
 * grows beyond its source.
 */
#include "FilterFixtures.h"

#include <gtest/gtest.h>

using namespace rt;
using namespace fixtures;

namespace {

struct BlurRow {
    double bx, by;
    int quality;
};

class BlurReference : public ::testing::TestWithParam<BlurRow> {};

// The reference planes cover the whole grown rectangle, so pixels that the blur spreads outside
// the picture are compared too. A difference of one level is allowed for rounding.
TEST_P(BlurReference, MatchesSeparableBoxesInFloatingPoint) {
    const auto& row = GetParam();
    const auto src = randomPicture(23, 17, 7);
    const Filter f = BlurFilter{row.bx, row.by, row.quality};
    const Filtered got = runFiltered(f, *src);
    std::array<Plane, 4> planes{Plane(got.rect), Plane(got.rect), Plane(got.rect), Plane(got.rect)};
    for (int y = 0; y < src->height(); ++y)
        for (int x = 0; x < src->width(); ++x) {
            const Px p = toPx(src->row(y)[x]);
            for (int c = 0; c < 4; ++c)
                planes[c].ref(x, y) = p[c];
        }
    // The cap at 255 changes none of the widths listed below, whose largest is 40.
    for (auto& p : planes)
        p = blurPlane(p, std::min(row.bx, 255.0), std::min(row.by, 255.0), row.quality);
    double worst = 0;
    for (int y = got.rect.top(); y <= got.rect.bottom(); ++y)
        for (int x = got.rect.left(); x <= got.rect.right(); ++x)
            worst = std::max(worst, maxDiff(got.at(x, y), {planes[0].at(x, y), planes[1].at(x, y),
                                                           planes[2].at(x, y), planes[3].at(x, y)}));
    EXPECT_LE(worst, 1.0);
}

// The rows include widths that do not blur, fractional ones, different widths per axis, and one
// wider than the 23 by 17 picture.
INSTANTIATE_TEST_SUITE_P(Widths, BlurReference,
                         ::testing::Values(BlurRow{0, 0, 1}, BlurRow{1, 5, 1}, BlurRow{2, 2, 1},
                                           BlurRow{2.5, 4, 2}, BlurRow{3, 3, 3}, BlurRow{10, 1, 3},
                                           BlurRow{7.25, 12.5, 2}, BlurRow{40, 40, 1}));

TEST(Blur, OnePixelSpreadsIntoASymmetricBoxOfTheWidth) {
    auto src = PixelBuffer::create(1, 1, kOpaqueWhite);
    const Filtered three = runFiltered(BlurFilter{3, 3, 1}, *src);
    EXPECT_EQ(three.rect, QRect(-2, -2, 5, 5)); // grows by ceil(3 / 2)
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) {
            // One white pixel is shared among nine, 255 / 9, about 28. The rectangle grows by 2
            // but the box reaches only 1, so the outer ring stays empty.
            const bool inReach = std::abs(x) <= 1 && std::abs(y) <= 1;
            EXPECT_NEAR(int(three.at(x, y) >> 24), inReach ? 28 : 0, 1) << x << "," << y;
        }
    // Width 4: the taps at ±2 count half.
    const Filtered four = runFiltered(BlurFilter{4, 1, 1}, *src);
    // The tap weights are 0.5, 1, 1, 1, 0.5 with a sum of 4, so the middle gets 255 / 4, about 64,
    // and the ends 255 / 8, about 32.
    EXPECT_NEAR(int(four.at(0, 0) >> 24), 64, 1);
    EXPECT_NEAR(int(four.at(2, 0) >> 24), 32, 1);
    EXPECT_EQ(four.at(2, 0), four.at(-2, 0));
    EXPECT_EQ(four.at(3, 0), 0u);
}

// A half turn sends (x, y) of the 12 by 9 picture to (11 - x, 8 - y). A box that leaned to one
// side would break the match.
TEST(Blur, AMirroredPictureBlursToTheMirroredBlur) {
    const auto src = randomPicture(12, 9, 3);
    const auto mirrored = src->rotatedQuarterTurns(2);
    const Filter f = BlurFilter{5.5, 3, 2};
    const Filtered a = runFiltered(f, *src);
    const Filtered b = runFiltered(f, *mirrored);
    for (int y = a.rect.top(); y <= a.rect.bottom(); ++y)
        for (int x = a.rect.left(); x <= a.rect.right(); ++x) {
            const std::uint32_t p = a.at(x, y), q = b.at(11 - x, 8 - y);
            EXPECT_LE(maxDiff(p, toPx(q)), 1.0);
        }
}

TEST(Blur, FiltersInPlaceAndLeavesPixelsOutsideTheWrittenRectangle) {
    auto b = PixelBuffer::create(9, 9, kOpaqueBlack);
    b->fillRect(QRect(4, 4, 1, 1), kOpaqueWhite);
    // Source and destination are the same buffer, so results must not feed back into pixels still
    // to be read. At (5, 5), the corner of the source rectangle, only 4 of the 9 taps fall inside
    // it.
    b->applyFilter(*b, QRect(3, 3, 3, 3), {3, 3}, BlurFilter{3, 3, 1});
    EXPECT_EQ(PixelBuffer::generateFilterRect(QRect(3, 3, 3, 3), BlurFilter{3, 3, 1}), QRect(1, 1, 7, 7));
    EXPECT_EQ(b->getPixel32(0, 0), kOpaqueBlack); // outside the written rectangle
    EXPECT_NEAR(int(b->getPixel32(4, 4) & 0xFF), 28, 1);
    EXPECT_EQ(b->getPixel32(4, 4) >> 24, 255u);
    EXPECT_NEAR(int(b->getPixel32(5, 5) >> 24), 255 * 4 / 9, 1); // transparent outside the source rectangle
}

} // namespace

namespace {

// Clipping must not change values, so the match is exact: part (0, 0) equals whole (2, 1).
TEST(Blur, ASmallerDestinationGetsTheMatchingPartOfTheResult) {
    const auto src = randomPicture(8, 8, 12);
    const Filter f = BlurFilter{5, 5, 2};
    const Filtered whole = runFiltered(f, *src);
    auto part = PixelBuffer::create(4, 3, kOpaqueWhite);
    part->applyFilter(*src, src->rect(), {-2, -1}, f); // source (0, 0) lands at (−2, −1)
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(part->row(y)[x], whole.at(x + 2, y + 1)) << x << "," << y;
}

} // namespace
