/*
 * Compares the colour matrix, convolution and displacement filters with slow floating-point
 * references worked out pixel by pixel. Each reference test runs the filter on a seeded random
 * picture, computes the expected pixel from the same source and allows one level of difference per
 * premultiplied channel. The first two references convert to straight colour before the arithmetic
 * and back afterwards, while displacement interpolates premultiplied values directly. Smaller
 * tests pin a missing map, a substitute colour around the picture and an incomplete matrix.
 */
#include "FilterFixtures.h"

#include <gtest/gtest.h>

using namespace rt;
using namespace fixtures;

namespace {

// Straight channels 0..255 in the order R, G, B, A.
std::array<double, 4> straight(std::uint32_t p) {
    const double a = p >> 24;
    // An empty pixel has no colour to recover and would divide by zero, so it counts as black with
    // zero alpha.
    if (a == 0) return {0, 0, 0, 0};
    auto c = [&](int s) { return std::min(255.0, ((p >> s) & 255) * 255.0 / a); };
    return {c(16), c(8), c(0), a};
}

// Swaps the channel order as well as multiplying, because Px is B, G, R, A. {255, 0, 0, 51} has k
// = 0.2 and becomes {0, 0, 51, 51}.
Px premultiplied(std::array<double, 4> rgba) {
    const double k = rgba[3] / 255;
    return {rgba[2] * k, rgba[1] * k, rgba[0] * k, rgba[3]};
}

using Matrix = std::array<double, 20>;

class ColorMatrixReference : public ::testing::TestWithParam<Matrix> {};

TEST_P(ColorMatrixReference, MatchesTheStraightColourFormula) {
    const auto src = randomPicture(16, 8, 11);
    const Matrix m = GetParam();
    const Filtered got = runFiltered(ColorMatrixFilter{m}, *src);
    // Filtered::at reads 0 outside its rectangle, so the extent is settled before the pixels are
    // compared.
    ASSERT_EQ(got.rect, src->rect());
    for (int y = 0; y < src->height(); ++y)
        for (int x = 0; x < src->width(); ++x) {
            const auto s = straight(src->row(y)[x]);
            std::array<double, 4> out{};
            // Row r holds four weights for R, G, B, A and then an offset in 0..255 units. With
            // {1.5, 0, 0, 0, -40} a red of 100 gives 110, and a red of 20 gives -10, which is
            // clamped to 0.
            for (int r = 0; r < 4; ++r)
                out[r] = std::clamp(m[5 * r] * s[0] + m[5 * r + 1] * s[1] + m[5 * r + 2] * s[2] +
                                        m[5 * r + 3] * s[3] + m[5 * r + 4],
                                    0.0, 255.0);
            EXPECT_LE(maxDiff(got.at(x, y), premultiplied(out)), 1.0) << x << "," << y;
        }
}

// The last matrix takes alpha from the offset 255 alone, so empty pixels must come out as opaque
// black.
INSTANTIATE_TEST_SUITE_P(
    Matrices, ColorMatrixReference,
    ::testing::Values(Matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
                      Matrix{0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0,
                             0.3, 0.59, 0.11, 0, 0, 0,   0,    0,    1, 0},
                      Matrix{-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0},
                      Matrix{1.5, 0, 0, 0, -40, 0, 1.5, 0, 0, -40, 0, 0, 1.5, 0, -40, 0, 0, 0, 0.5, 0},
                      Matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255}));

struct ConvolutionRow {
    std::vector<double> matrix;
    double divisor;
    double bias;
    bool preserveAlpha;
};

class ConvolutionReference : public ::testing::TestWithParam<ConvolutionRow> {};

TEST_P(ConvolutionReference, MatchesTheEdgeRepeatingFormula) {
    const auto& row = GetParam();
    const auto src = randomPicture(11, 9, 5);
    // The size and the clamp flag keep their defaults; the reference below assumes 3 × 3 with edge
    // clamping.
    ConvolutionFilter f;
    f.matrix = row.matrix;
    f.divisor = row.divisor;
    f.bias = row.bias;
    f.preserveAlpha = row.preserveAlpha;
    const Filtered got = runFiltered(f, *src);
    ASSERT_EQ(got.rect, src->rect());
    // A divisor of 0 counts as 1. The fourth kernel uses this, as its weights sum to 0.
    const double div = row.divisor == 0 ? 1 : row.divisor;
    for (int y = 0; y < src->height(); ++y)
        for (int x = 0; x < src->width(); ++x) {
            std::array<double, 4> sum{};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Neighbours beyond the border repeat the nearest edge pixel: x = 0 with i = 0
                    // gives -1, which becomes 0.
                    const int sx = std::clamp(x + i - 1, 0, src->width() - 1);
                    const int sy = std::clamp(y + j - 1, 0, src->height() - 1);
                    const auto s = straight(src->row(sy)[sx]);
                    // Straight channels are summed without weighting by alpha, so an empty
                    // neighbour pulls the colour towards black.
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row.matrix[3 * j + i] * s[c];
                }
            std::array<double, 4> out{};
            for (int c = 0; c < 4; ++c)
                out[c] = std::clamp(sum[c] / div + row.bias, 0.0, 255.0);
            const double selfAlpha = src->row(y)[x] >> 24;
            // The pixel's own alpha replaces the summed one before premultiplying, so the new
            // colour is scaled by the old coverage.
            if (row.preserveAlpha) out[3] = selfAlpha;
            EXPECT_LE(maxDiff(got.at(x, y), premultiplied(out)), 1.0) << x << "," << y;
            // The tolerance above would accept a stray level of alpha or colour; an empty pixel
            // with preserved alpha has to stay exactly 0.
            if (row.preserveAlpha && selfAlpha == 0) {
                EXPECT_EQ(got.at(x, y), 0u);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ConvolutionReference,
                         ::testing::Values(ConvolutionRow{{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 0, true},
                                           ConvolutionRow{{0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0, true},
                                           ConvolutionRow{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0, false},
                                           ConvolutionRow{{1, 2, 1, 0, 0, 0, -1, -2, -1}, 0, 128, true},
                                           ConvolutionRow{{-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 20, false}));

struct DisplacementRow {
    DisplacementMode mode;
    double scaleX, scaleY;
};

class DisplacementReference : public ::testing::TestWithParam<DisplacementRow> {};

TEST_P(DisplacementReference, SamplesTheDisplacedSourceBilinearly) {
    const auto& row = GetParam();
    const int w = 12, h = 10;
    const auto src = randomPicture(w, h, 9);
    // A map smaller than the picture, shifted by the map point: some pixels have no map value.
    const auto map = randomPicture(9, 8, 21);
    DisplacementMapFilter f;
    f.mapBitmap = map;
    f.mapPoint = {2, 1};
    f.componentX = Channel::Red;
    f.componentY = Channel::Alpha;
    f.scaleX = row.scaleX;
    f.scaleY = row.scaleY;
    f.mode = row.mode;
    // Colour and alpha together form the substitute pixel 0x80336699 that Color mode is expected
    // to show.
    f.color = 0x336699;
    f.alpha = 0.5;
    const Filtered got = runFiltered(f, *src);
    auto px = [&](int x, int y) { return toPx(src->row(y)[x]); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Picture pixel (2, 1) reads map pixel (0, 0). The 9 × 8 map thus covers columns 2 to
            // 10 and rows 1 to 8, and pixels outside that area keep their own value.
            const int mx = x - 2, my = y - 1;
            Px want = px(x, y);
            if (mx >= 0 && my >= 0 && mx < map->width() && my < map->height()) {
                const Argb m = map->getPixel32(mx, my);
                // A component of 128 means no shift. With scaleX 20, a red of 192 moves the sample
                // by 64 * 20 / 256 = 5 pixels to the right, and a red of 0 moves it 10 to the
                // left.
                const double sx = x + (double((m >> 16) & 255) - 128) * row.scaleX / 256;
                const double sy = y + (double(m >> 24) - 128) * row.scaleY / 256;
                // The range ends at the last pixel's index, not at the width: beyond 11 in a
                // 12-pixel row, the right-hand tap would need a pixel outside the picture.
                const bool inside = sx >= 0 && sx <= w - 1 && sy >= 0 && sy <= h - 1;
                auto sampleAt = [&](auto index) {
                    const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
                    const double tx = sx - ix, ty = sy - iy;
                    Px out{};
                    for (int c = 0; c < 4; ++c)
                        out[c] = (px(index(ix, w), index(iy, h))[c] * (1 - tx) +
                                  px(index(ix + 1, w), index(iy, h))[c] * tx) *
                                     (1 - ty) +
                                 (px(index(ix, w), index(iy + 1, h))[c] * (1 - tx) +
                                  px(index(ix + 1, w), index(iy + 1, h))[c] * tx) *
                                     ty;
                    return out;
                };
                auto clampIndex = [](int i, int n) { return std::clamp(i, 0, n - 1); };
                // The remainder keeps the sign of i, so n is added before the second one: -1 with
                // n = 12 gives -1, then 11.
                auto wrapIndex = [](int i, int n) { return ((i % n) + n) % n; };
                // Inside samples clamp in every mode. At sx = w - 1 the right tap has index w, and
                // its weight of 0 still needs a readable pixel. Ignore has no branch, so outside
                // samples keep the undisplaced pixel.
                if (inside || row.mode == DisplacementMode::Clamp)
                    want = sampleAt(clampIndex);
                else if (row.mode == DisplacementMode::Wrap)
                    want = sampleAt(wrapIndex);
                else if (row.mode == DisplacementMode::Color)
                    want = toPx(premultiply(0x80336699u));
            }
            EXPECT_LE(maxDiff(got.at(x, y), want), 1.0) << x << "," << y;
        }
}

// With both scales at 0, each mapped pixel samples itself, so the last row must return the
// picture.
INSTANTIATE_TEST_SUITE_P(Modes, DisplacementReference,
                         ::testing::Values(DisplacementRow{DisplacementMode::Ignore, 20, -12},
                                           DisplacementRow{DisplacementMode::Clamp, 30, 30},
                                           DisplacementRow{DisplacementMode::Wrap, -45, 25},
                                           DisplacementRow{DisplacementMode::Color, 33, -40},
                                           DisplacementRow{DisplacementMode::Wrap, 0, 0}));

TEST(DisplacementMap, WithoutAMapNothingMoves) {
    const auto src = randomPicture(5, 5, 2);
    DisplacementMapFilter f;
    f.scaleX = f.scaleY = 100;
    const Filtered got = runFiltered(f, *src);
    EXPECT_EQ(got.pixels->getPixels(got.pixels->rect()), src->getPixels(src->rect()));
    auto map = PixelBuffer::create(5, 5, kOpaqueWhite);
    f.mapBitmap = map;
    // Disposed after being assigned, so the filter still refers to the buffer; it must act as if
    // no map were set.
    map->dispose();
    EXPECT_EQ(runFiltered(f, *src).pixels->getPixels(src->rect()), src->getPixels(src->rect()));
}

} // namespace

namespace {

// All eight neighbours of the single pixel lie outside the picture and take the substitute colour,
// while the black centre adds nothing. Green becomes 255 * 8 / 9, about 226, and blue 144 * 8 / 9
// = 128.
TEST(Convolution, WithoutClampTheSubstituteColourSurroundsThePicture) {
    const auto src = PixelBuffer::create(1, 1, 0xFF000000u);
    ConvolutionFilter f;
    f.matrix = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    f.divisor = 9;
    f.clamp = false;
    f.color = 0x00FF90;
    f.alpha = 1;
    const Filtered got = runFiltered(f, *src);
    const Argb p = got.pixels->getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0xFFu); // alpha preserved
    EXPECT_NEAR(int((p >> 8) & 0xFF), 255 * 8 / 9, 1);
    EXPECT_NEAR(int(p & 0xFF), 0x90 * 8 / 9, 1);
    f.matrix.pop_back(); // a matrix that does not fill the size leaves the picture as it was
    EXPECT_EQ(runFiltered(f, *src).pixels->getPixel32(0, 0), 0xFF000000u);
}

} // namespace
