#include "effects/hdr_layer.h"
#include "shell/Lumivex.h"

#include <gtest/gtest.h>

namespace {

using lumivex::hdrLook;
using lumivex::hdrValues;
using rt::BlendMode;

const rt::BlurFilter& blurAt(const rt::FilterList& filters, std::size_t i) {
    return *filters.at(i).as<rt::BlurFilter>();
}
const rt::ColorMatrixFilter& matrixAt(const rt::FilterList& filters, std::size_t i) {
    return *filters.at(i).as<rt::ColorMatrixFilter>();
}

struct BlurCase {
    int preset;
    double blurSlider;
    double scale;
    std::size_t lowerIndex; // where the blur sits in the lower chain
    double x;
    double y;
};

class HdrPresetBlur : public testing::TestWithParam<BlurCase> {};

TEST_P(HdrPresetBlur, BlurComesFromTheSliderAndTheScale) {
    const BlurCase& c = GetParam();
    const auto look = hdrLook(c.preset, hdrValues(c.preset, 20, 0, c.blurSlider), c.scale);
    ASSERT_LT(c.lowerIndex, look.lower.filters.size());
    EXPECT_DOUBLE_EQ(blurAt(look.lower.filters, c.lowerIndex).blurX, c.x);
    EXPECT_DOUBLE_EQ(blurAt(look.lower.filters, c.lowerIndex).blurY, c.y);
    EXPECT_EQ(blurAt(look.lower.filters, c.lowerIndex).quality, 3);
}

INSTANTIATE_TEST_SUITE_P(Presets, HdrPresetBlur,
                         testing::Values(BlurCase{0, 50, 0.5, 1, 27.5, 27.5}, BlurCase{0, 50, 1, 1, 55, 55},
                                         BlurCase{1, 0, 1, 2, 5, 5}, BlurCase{2, 100, 1, 2, 5, 5},
                                         BlurCase{3, 50, 2, 3, 20, 20}, BlurCase{7, 10, 1, 2, 5, 5},
                                         BlurCase{12, 100, 0.5, 1, 50, 0}, BlurCase{11, 20, 1, 1, 30, 0}));

TEST(HdrPresets, ElevenBlursBothMembersAcrossOnly) {
    const auto look = hdrLook(11, hdrValues(11, 1, 0, 100), 1);
    EXPECT_DOUBLE_EQ(blurAt(look.top.filters, 1).blurX, 110);
    EXPECT_DOUBLE_EQ(blurAt(look.top.filters, 1).blurY, 0);
    EXPECT_EQ(look.lower.blend, BlendMode::Darken);
    EXPECT_EQ(look.top.blend, BlendMode::Overlay);
}

TEST(HdrPresets, SevenAtItsDefaultsOffsetsEveryColourBy200) {
    const auto d = lumivex::hdrDefaults(7);
    const auto look = hdrLook(7, hdrValues(7, d.brightness, d.contrast, d.blur), 1);
    ASSERT_EQ(look.lower.filters.size(), 3u);
    EXPECT_EQ(matrixAt(look.lower.filters, 0).matrix, rt::ColorMatrixFilter{}.matrix); // PopHDR_RGB(0, 1)
    const auto& offset = matrixAt(look.lower.filters, 1).matrix;
    EXPECT_DOUBLE_EQ(offset[4], 200);
    EXPECT_DOUBLE_EQ(offset[9], 200);
    EXPECT_DOUBLE_EQ(offset[14], 200);
    EXPECT_EQ(look.lower.blend, BlendMode::Subtract);
    EXPECT_EQ(look.top.blend, BlendMode::Difference);
    EXPECT_TRUE(look.top.filters.empty());
}

TEST(HdrPresets, FourWithContrastTenOffsetsByMinusTwenty) {
    const auto look = hdrLook(4, hdrValues(4, 4, 10, 0), 0.5);
    EXPECT_DOUBLE_EQ(matrixAt(look.lower.filters, 1).matrix[4], -20);
}

TEST(HdrPresets, ZeroAndOneScaleTheLevelByATenth) {
    const auto v = hdrValues(0, 20, 7, 50);
    EXPECT_DOUBLE_EQ(v.b, 2);
    EXPECT_DOUBLE_EQ(v.c, 14);
    const auto look = hdrLook(1, hdrValues(1, 20, 7, 50), 1);
    EXPECT_EQ(matrixAt(look.lower.filters, 0).matrix, Lumivex::PopHDR_SetBrightness(-1, 255).matrix);
    EXPECT_EQ(matrixAt(look.lower.filters, 1).matrix, Lumivex::PopHDR_Saturation(2, 14).matrix);
}

TEST(HdrPresets, NoPresetGivesTwoPlainOverlayCopies) {
    for (int preset : {-1, 17}) {
        const auto look = hdrLook(preset, hdrValues(preset, 20, 0, 50), 0.5);
        EXPECT_TRUE(look.lower.filters.empty());
        EXPECT_TRUE(look.top.filters.empty());
        EXPECT_EQ(look.lower.blend, BlendMode::Overlay);
        EXPECT_EQ(look.top.blend, BlendMode::Overlay);
    }
}

TEST(HdrPresets, DefaultsHoldInTheSliderRanges) {
    for (int preset = 0; preset < lumivex::kHdrPresetCount; ++preset) {
        const auto d = lumivex::hdrDefaults(preset);
        EXPECT_GE(d.brightness, d.brightnessMin) << preset;
        EXPECT_LE(d.brightness, d.brightnessMax) << preset;
        EXPECT_GE(d.contrast, -100) << preset;
        EXPECT_LE(d.contrast, 35) << preset;
        EXPECT_GE(d.blur, 0) << preset;
        EXPECT_LE(d.blur, 100) << preset;
    }
    EXPECT_EQ(lumivex::hdrDefaults(4).brightness, 4);
    EXPECT_EQ(lumivex::hdrDefaults(15).contrast, 35);
    EXPECT_EQ(lumivex::hdrDefaults(12).blur, 100);
}

} // namespace
