/*
 * Runs the box blur kernel on random float samples and compares it with a simple reference blur.
 * The kernel works tile by tile and reaches pixels only through a load and a store callback, so
 * the test can also count how often each pixel is stored. Tiny tiles in many rows put tile borders
 * all over the picture, where a mistake in joining tiles would show.
 */
#include "runtime/filters/BoxBlur.h"

#include "FilterFixtures.h"

#include <gtest/gtest.h>

using namespace rt::filters;
using namespace fixtures;

namespace {

struct BoxCase {
    int w, h, channels;
    double widthX, widthY;
    int passes;
    BlurTiling tiling; // small tiles make every pixel depend on its neighbours' tiles
};

// GoogleTest prints a failing parameter through this operator.
std::ostream& operator<<(std::ostream& o, const BoxCase& c) {
    return o << c.w << "x" << c.h << "x" << c.channels << " widths " << c.widthX << "," << c.widthY
             << " passes " << c.passes << " tiles " << c.tiling.columns << "x" << c.tiling.rows;
}

class BoxBlurKernel : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxBlurKernel, MatchesAPlainBoxBlurAndStoresEveryPixelOnce) {
    const BoxCase& c = GetParam();
    const std::size_t n = static_cast<std::size_t>(c.w) * c.h * c.channels;
    // The seed comes from the picture's size, so a failing case gives the same samples again.
    std::mt19937 rng(static_cast<unsigned>(c.w * 131 + c.h));
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::vector<float> in(n);
    for (float& v : in)
        v = value(rng);
    // Samples lie in 0..1, so a value of -1 left in the output stands out as never written.
    std::vector<float> out(n, -1.0f);
    std::vector<int> stores(static_cast<std::size_t>(c.w) * c.h, 0);
    const BlurBoxes boxes{c.widthX, c.widthY, c.passes, 0, 0};
    auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * c.w + x) * c.channels; };
    // Both callbacks handle a run of cols pixels starting at (x0, y), with the channels
    // interleaved.
    boxBlur(
        c.w, c.h, c.channels, boxes,
        [&](int x0, int cols, int y, float* v) { std::copy_n(&in[at(x0, y)], cols * c.channels, v); },
        [&](int x0, int cols, int y, const float* v) {
            std::copy_n(v, cols * c.channels, &out[at(x0, y)]);
            for (int x = x0; x < x0 + cols; ++x)
                ++stores[static_cast<std::size_t>(y) * c.w + x];
        },
        c.tiling);
    // A gap between tiles would leave a count of 0, an overlap a count of 2.
    EXPECT_TRUE(std::all_of(stores.begin(), stores.end(), [](int s) { return s == 1; }));
    double worst = 0;
    // The reference blurs one channel at a time, so each is picked out of the interleaved samples.
    for (int ch = 0; ch < c.channels; ++ch) {
        Plane p(QRect(0, 0, c.w, c.h));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                p.ref(x, y) = in[at(x, y) + ch];
        const Plane want = blurPlane(p, c.widthX, c.widthY, c.passes);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                worst = std::max(worst, std::abs(out[at(x, y) + ch] - want.at(x, y)));
    }
    EXPECT_LE(worst, 1e-5);
}

// Covers single rows and columns, boxes far wider than the picture, and a width of 0 on one or
// both axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxBlurKernel,
    ::testing::Values(BoxCase{7, 5, 1, 3, 3, 1, {}}, BoxCase{13, 11, 4, 2.5, 4, 2, {}},
                      BoxCase{13, 11, 4, 2.5, 4, 2, {3, 2}}, BoxCase{23, 17, 1, 7.25, 5.5, 3, {5, 4}},
                      BoxCase{23, 17, 4, 5, 7.25, 3, {6, 3}}, BoxCase{9, 1, 4, 4, 4, 3, {2, 1}},
                      BoxCase{1, 9, 1, 4, 4, 3, {1, 2}}, BoxCase{5, 7, 4, 40, 33.5, 2, {}},
                      BoxCase{5, 7, 1, 40, 33.5, 3, {2, 3}}, BoxCase{19, 13, 4, 0, 6.5, 2, {4, 5}},
                      BoxCase{19, 13, 1, 6.5, 0, 3, {4, 5}}, BoxCase{11, 9, 4, 0, 0, 1, {4, 4}},
                      BoxCase{61, 47, 4, 21, 21, 3, {}}, BoxCase{61, 47, 1, 10, 3.75, 1, {16, 7}}));

} // namespace
