/*
 * Recomputes colour matrix, convolution and displacement results pixel by pixel in floating point
 * and compares them with what runFiltered returns. The matrix and convolution formulas work on
 * straight channels: straight() undoes the premultiplied storage, the formula clamps to 0..255,
 * and premultiplied() turns the result back before the comparison. Displacement instead
 * interpolates the stored premultiplied channels. A difference of one per channel is allowed for
 * rounding, except where a test asks for exact pixels.
 */
#include "FilterFixtures.h"

#include <gtest/gtest.h>

using namespace rt;
using namespace fixtures;

namespace {

// Straight channels 0..255 in the order R, G, B, A.
std::array<double, 4> straight(std::uint32_t p) {
    // Kept as a double so that the division below does not truncate.
    const double a = p >> 24;
    // A clear pixel has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (a == 0) return {0, 0, 0, 0};
    // The fraction is kept: colour byte 64 under alpha 128 gives 64 * 255 / 128 = 127.5. The cap
    // holds a colour byte larger than its alpha at 255.
    auto c = [&](int s) { return std::min(255.0, ((p >> s) & 255) * 255.0 / a); };
    return {c(16), c(8), c(0), a};
}

// Takes R, G, B, A but returns B, G, R, A, the channel order in which results are compared.
// Nothing is rounded here: straight red 255 at alpha 51 gives 51 in the third place.
Px premultiplied(std::array<double, 4> rgba) {
    const double k = rgba[3] / 255;
    return {rgba[2] * k, rgba[1] * k, rgba[0] * k, rgba[3]};
}

using Matrix = std::array<double, 20>;

// Each parameter holds four rows of five numbers, one row per output channel in the order R, G, B,
// A.
class ColorMatrixReference : public ::testing::TestWithParam<Matrix> {};

TEST_P(ColorMatrixReference, MatchesTheStraightColourFormula) {
    const auto src = randomPicture(16, 8, 11);
    const Matrix m = GetParam();
    const Filtered got = runFiltered(ColorMatrixFilter{m}, *src);
    // A matrix maps each pixel on its own, so the result must cover exactly the source rectangle.
    ASSERT_EQ(got.rect, src->rect());
    for (int y = 0; y < src->height(); ++y)
        for (int x = 0; x < src->width(); ++x) {
            const auto s = straight(src->row(y)[x]);
            std::array<double, 4> out{};
            // Four weights and then an offset in 0..255 units make up a row. With the inverting
            // matrix, red 200 becomes -200 + 255 = 55. The clamp comes before premultiplying, so
            // an overshooting colour is cut at 255 whatever its alpha.
            for (int r = 0; r < 4; ++r)
                out[r] = std::clamp(m[5 * r] * s[0] + m[5 * r + 1] * s[1] + m[5 * r + 2] * s[2] +
                                        m[5 * r + 3] * s[3] + m[5 * r + 4],
                                    0.0, 255.0);
            EXPECT_LE(maxDiff(got.at(x, y), premultiplied(out)), 1.0) << x << "," << y;
        }
}

// In order: identity, grey, inversion, contrast with halved alpha, and forced opacity. The last
// turns clear pixels into opaque black, since straight() reports their colour as zero. The
// contrast matrix reaches the lower clamp: 1.5 * 20 - 40 = -10 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Matrices, ColorMatrixReference,
    ::testing::Values(Matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
                      Matrix{0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0,
                             0.3, 0.59, 0.11, 0, 0, 0,   0,    0,    1, 0},
                      Matrix{-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0},
                      Matrix{1.5, 0, 0, 0, -40, 0, 1.5, 0, 0, -40, 0, 0, 1.5, 0, -40, 0, 0, 0, 0.5, 0},
                      Matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255}));

// One 3 by 3 kernel, listed row by row, with the settings passed to the filter.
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
    // Kernel size and edge mode stay at the filter's defaults, which the formula below takes to be
    // 3 by 3 with repeated edges.
    ConvolutionFilter f;
    f.matrix = row.matrix;
    f.divisor = row.divisor;
    f.bias = row.bias;
    f.preserveAlpha = row.preserveAlpha;
    const Filtered got = runFiltered(f, *src);
    ASSERT_EQ(got.rect, src->rect());
    // A divisor of 0 counts as 1. The fourth kernel relies on this.
    const double div = row.divisor == 0 ? 1 : row.divisor;
    for (int y = 0; y < src->height(); ++y)
        for (int x = 0; x < src->width(); ++x) {
            std::array<double, 4> sum{};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Neighbours beyond the border repeat the nearest edge pixel: at x = 0 the
                    // left column reads column 0 again.
                    const int sx = std::clamp(x + i - 1, 0, src->width() - 1);
                    const int sy = std::clamp(y + j - 1, 0, src->height() - 1);
                    const auto s = straight(src->row(sy)[sx]);
                    // Alpha is summed like the colours, and the colours are straight, so a
                    // translucent neighbour weighs as much as an opaque one.
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row.matrix[3 * j + i] * s[c];
                }
            std::array<double, 4> out{};
            // The bias is added after the division. The fourth kernel's weights sum to 0, so a
            // flat area gives 0 / 1 + 128 = 128.
            for (int c = 0; c < 4; ++c)
                out[c] = std::clamp(sum[c] / div + row.bias, 0.0, 255.0);
            const double selfAlpha = src->row(y)[x] >> 24;
            // The kernel's alpha is dropped for the pixel's own, and this must happen before
            // premultiplying because the colours are scaled by it.
            if (row.preserveAlpha) out[3] = selfAlpha;
            EXPECT_LE(maxDiff(got.at(x, y), premultiplied(out)), 1.0) << x << "," << y;
            // Under preserved alpha a clear pixel has to stay exactly zero; the tolerance of one
            // above would let a stray colour through.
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

// Pictures whose straight channels are whole numbers (opaque, opaque with empty holes), one that is so but
// for a single translucent pixel mid-height, and one of every kind of pixel.
enum class Pixels { Opaque, Holes, OneTranslucent, Mixed };

// Kinds other than Mixed start from the same random picture, so at a given size they differ only
// in the pixels changed here.
PixelBuffer::Ptr pictureOf(Pixels kind, int w, int h) {
    if (kind == Pixels::Mixed) return randomPicture(w, h, 9);
    auto b = randomPicture(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Argb p = b->row(y)[x];
            // Every fifth pixel of a row is a hole, and the pattern moves two columns left with
            // each row: columns 0, 5, 10 in row 0, then 3, 8, 13 in row 1.
            const bool hole = kind == Pixels::Holes && (x + 2 * y) % 5 == 0;
            // Setting alpha to 255 makes the stored bytes equal the straight channels, which is
            // what gives whole numbers.
            b->row(y)[x] = hole ? 0u : (0xFF000000u | p);
        }
    // No colour byte exceeds the alpha of 128, so this is a valid premultiplied pixel. Its
    // straight red is 64 * 255 / 128 = 127.5, not a whole number. In a 1 by 1 picture it is the
    // only pixel.
    if (kind == Pixels::OneTranslucent) b->row(h / 2)[w / 2] = 0x80402010u;
    return b;
}

// The matrix must hold matrixX * matrixY weights, row by row, because the reference loop indexes
// it without a check.
struct KernelCase {
    int w, h;
    int matrixX, matrixY;
    std::vector<double> matrix;
    double divisor;
    double bias;
    bool preserveAlpha;
    bool clamp;
};

class ConvolutionSizes : public ::testing::TestWithParam<KernelCase> {};

// Any kernel size, edges repeated or the substitute colour beyond the picture. Where the formula gives a
// whole opaque pixel the bytes must match it exactly, else within one.
TEST_P(ConvolutionSizes, MatchesThePlainKernelOnEveryPicture) {
    const KernelCase& k = GetParam();
    ConvolutionFilter f;
    f.matrixX = k.matrixX;
    f.matrixY = k.matrixY;
    f.matrix = k.matrix;
    f.divisor = k.divisor;
    f.bias = k.bias;
    f.preserveAlpha = k.preserveAlpha;
    f.clamp = k.clamp;
    f.color = 0x3080C0;
    f.alpha = 0.6;
    // The straight form of the filter's color and alpha set just above; the two must be changed
    // together. Alpha is 0.6 * 255 = 153.
    const std::array<double, 4> substitute{0x30, 0x80, 0xC0, 0.6 * 255};
    const double div = k.divisor == 0 ? 1 : k.divisor;
    for (const Pixels kind : {Pixels::Opaque, Pixels::Holes, Pixels::OneTranslucent, Pixels::Mixed}) {
        const auto src = pictureOf(kind, k.w, k.h);
        const Filtered got = runFiltered(f, *src);
        ASSERT_EQ(got.rect, src->rect());
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) {
                std::array<double, 4> sum{};
                for (int j = 0; j < k.matrixY; ++j)
                    for (int i = 0; i < k.matrixX; ++i) {
                        // Integer halves place the kernel's centre. A width of 3 reaches from x -
                        // 1 to x + 1, while the even width of 4 reaches from x - 2 to x + 1.
                        const int sx = x + i - k.matrixX / 2, sy = y + j - k.matrixY / 2;
                        const bool inside = sx >= 0 && sx < k.w && sy >= 0 && sy < k.h;
                        // Clamping leaves coordinates inside the picture alone, so one expression
                        // serves both inside pixels and repeated edges.
                        const auto s =
                            inside || k.clamp
                                ? straight(src->row(std::clamp(sy, 0, k.h - 1))[std::clamp(sx, 0, k.w - 1)])
                                : substitute;
                        for (int c = 0; c < 4; ++c)
                            sum[c] += k.matrix[static_cast<std::size_t>(j * k.matrixX + i)] * s[c];
                    }
                std::array<double, 4> out{};
                for (int c = 0; c < 4; ++c)
                    out[c] = std::clamp(sum[c] / div + k.bias, 0.0, 255.0);
                const double selfAlpha = src->row(y)[x] >> 24;
                if (k.preserveAlpha) out[3] = selfAlpha;
                // At alpha 255 premultiplying changes nothing, so whole channels leave no room for
                // rounding. Sharpening an opaque picture qualifies everywhere, while a box sum of
                // 100 over 9 gives 11.11 and falls under the tolerance.
                const bool exact = out[3] == 255 && std::all_of(out.begin(), out.end(),
                                                                [](double v) { return v == std::round(v); });
                const Px want = k.preserveAlpha && selfAlpha == 0 ? Px{} : premultiplied(out);
                EXPECT_LE(maxDiff(got.at(x, y), want), exact ? 0.0 : 1.0)
                    << "picture " << int(kind) << " at " << x << "," << y;
            }
    }
}

const std::vector<double> kSharpen{0, -1, 0, -1, 5, -1, 0, -1, 0};
const std::vector<double> kBox{1, 1, 1, 1, 1, 1, 1, 1, 1};

// Small, narrow, tall and even-sized cases exercise the borders. On the 1 by 1 picture all nine
// weights hit one pixel, and 5 - 4 = 1 leaves it as it was. Nine weights of 20 over 180 equal a
// plain box. The zero kernel gives 77 in every channel, alpha included, and the bias of 40000
// drives every channel to 255.
INSTANTIATE_TEST_SUITE_P(
    Kernels, ConvolutionSizes,
    ::testing::Values(KernelCase{1, 1, 3, 3, kSharpen, 1, 0, false, true},
                      KernelCase{3, 2, 3, 3, kSharpen, 1, 0, true, false},
                      KernelCase{7, 5, 3, 3, kBox, 9, 0, false, true},
                      KernelCase{37, 5, 3, 3, {-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 128, true, false},
                      KernelCase{2, 40, 3, 3, {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, -3, false, false},
                      KernelCase{9, 70, 5, 5, std::vector<double>(25, 1), 25, 0, true, true},
                      KernelCase{13, 6, 1, 3, {-1, 3, -1}, 1, 0, false, true},
                      KernelCase{6, 9, 4, 2, {1, -2, 3, -4, 4, -3, 2, -1}, 0, 20, true, true},
                      KernelCase{11, 8, 3, 3, {0.5, 0, 0.25, 0, 0.5, 0, -0.25, 0, 0}, 1, 0, false, true},
                      KernelCase{10, 4, 3, 3, std::vector<double>(9, 20), 180, 0, true, true},
                      KernelCase{5, 33, 3, 3, std::vector<double>(9, 0), 1, 77, false, false},
                      KernelCase{21, 3, 3, 3, kSharpen, 1, 40000, false, true}));

// Scales are in pixels per 256 steps of map channel, and a negative scale reverses the direction.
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
    // The 9 by 8 map therefore covers columns 2 to 10 and rows 1 to 8 of the 12 by 10 picture.
    f.mapPoint = {2, 1};
    // Two different channels drive the two axes, so swapping them would show.
    f.componentX = Channel::Red;
    f.componentY = Channel::Alpha;
    f.scaleX = row.scaleX;
    f.scaleY = row.scaleY;
    f.mode = row.mode;
    f.color = 0x336699;
    f.alpha = 0.5;
    const Filtered got = runFiltered(f, *src);
    auto px = [&](int x, int y) { return toPx(src->row(y)[x]); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int mx = x - 2, my = y - 1;
            // The source pixel is the answer where the map has no value, and also in Ignore mode
            // when the sample point falls outside.
            Px want = px(x, y);
            if (mx >= 0 && my >= 0 && mx < map->width() && my < map->height()) {
                const Argb m = map->getPixel32(mx, my);
                // A map value of 128 means no shift. At scale 20, red 255 moves the sample point
                // by 127 * 20 / 256 = 9.92 pixels and red 0 by -10.
                const double sx = x + (double((m >> 16) & 255) - 128) * row.scaleX / 256;
                const double sy = y + (double(m >> 24) - 128) * row.scaleY / 256;
                // The last pixel position still counts as inside. There the right or lower
                // neighbour is out of range but has weight 0, so the index rule does not matter.
                const bool inside = sx >= 0 && sx <= w - 1 && sy >= 0 && sy <= h - 1;
                // Blends the four pixels around the sample point; the index rule passed in decides
                // which pixel stands for one out of range.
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
                // The remainder of a negative number is negative in C++, hence the added n: for n
                // = 12, -3 gives -3, then 9.
                auto wrapIndex = [](int i, int n) { return ((i % n) + n) % n; };
                // Wrap mode also comes here for inside points, with the same result as wrapping.
                // Outside, it blends the last column with the first when the point lies between 11
                // and 12.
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

// The last row has zero scales, so each pixel must come back as itself even with a map set.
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
    // Compared exactly, since an untouched picture has no rounding to forgive.
    EXPECT_EQ(got.pixels->getPixels(got.pixels->rect()), src->getPixels(src->rect()));
    auto map = PixelBuffer::create(5, 5, kOpaqueWhite);
    f.mapBitmap = map;
    // Disposed after it was handed to the filter, so the next run meets a map without pixels and
    // must act as if there were none.
    map->dispose();
    EXPECT_EQ(runFiltered(f, *src).pixels->getPixels(src->rect()), src->getPixels(src->rect()));
}

} // namespace

namespace {

// Eight of the nine weights fall outside the single black pixel. Green is therefore 255 * 8 / 9 =
// 226 and blue 144 * 8 / 9 = 128.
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
