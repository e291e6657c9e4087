/*
 * Renders Perlin noise into a fresh transparent buffer and checks properties of the picture rather
 * than stored reference pixels. Two helpers carry the tests: one builds options from a seed and an
 * octave count, the other returns the buffer's pixels, so two runs compare as plain vectors.
 */
#include "runtime/pixels/PixelBuffer.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

std::vector<Argb> noise(int w, int h, const PerlinOptions& o) {
    const auto b = PixelBuffer::create(w, h, kTransparent);
    b->perlinNoise(o);
    return b->getPixels(b->rect());
}

PerlinOptions options(int seed, int octaves = 3) {
    PerlinOptions o;
    o.baseX = 16;
    o.baseY = 12;
    o.octaves = octaves;
    o.seed = seed;
    return o;
}

TEST(PerlinNoise, IsDeterministicForASeedAndVariesWithIt) {
    EXPECT_EQ(noise(40, 30, options(7)), noise(40, 30, options(7)));
    EXPECT_NE(noise(40, 30, options(7)), noise(40, 30, options(8)));
    EXPECT_NE(noise(40, 30, options(7, 1)), noise(40, 30, options(7, 2)));
}

TEST(PerlinNoise, ChannelMaskAndGreyChooseWhatIsWritten) {
    PerlinOptions o = options(3);
    o.channels = static_cast<int>(Channel::Red);
    for (Argb p : noise(20, 20, o)) {
        // With red alone chosen, alpha still comes out opaque, while green and blue stay zero.
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_EQ(p & 0xFFFF, 0u);
    }
    o.channels = 7;
    o.grayScale = true;
    for (Argb p : noise(20, 20, o)) {
        EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
    }
    o.grayScale = false;
    // Adds alpha to the mask of 7, so opacity now varies too.
    o.channels = 15;
    bool someTranslucent = false;
    for (Argb p : noise(20, 20, o))
        someTranslucent |= (p >> 24) != 0xFF;
    EXPECT_TRUE(someTranslucent);
}

TEST(PerlinNoise, FractalCentresOnGreyAndTurbulenceStaysDarker) {
    auto mean = [](const std::vector<Argb>& px) {
        double s = 0;
        for (Argb p : px)
            s += p & 0xFF;
        return s / px.size();
    };
    PerlinOptions o = options(5, 4);
    o.fractalNoise = true;
    const double fractal = mean(noise(64, 64, o));
    EXPECT_NEAR(fractal, 128, 20);
    o.fractalNoise = false;
    EXPECT_LT(mean(noise(64, 64, o)), fractal - 10); // sums of magnitudes, so no signed half around grey
}

TEST(PerlinNoise, StitchedNoiseRepeatsAcrossTheBuffer) {
    // Two octaves, hence two offsets below. Neither 40 / 16 nor 30 / 12 is whole (both give 2.5),
    // so the base sizes alone would not make the noise repeat at the buffer's edges.
    PerlinOptions o = options(9, 2);
    o.stitch = true;
    o.offsets = {QPointF(0, 0), QPointF(0, 0)};
    const auto a = noise(40, 30, o);
    o.offsets = {QPointF(40, 30), QPointF(40, 30)}; // one whole period on each axis
    EXPECT_EQ(noise(40, 30, o), a);
}

TEST(PerlinNoise, OddParametersStillGiveAPicture) {
    PerlinOptions o = options(1);
    o.baseX = 0;
    o.baseY = -3;
    o.octaves = 1000;
    // Zero and negative base sizes and a huge octave count must still return; only the pixel count
    // is checked.
    EXPECT_EQ(noise(5, 5, o).size(), 25u);
}

} // namespace
