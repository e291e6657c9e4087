/*
 * Checks filter equality one parameter at a time. Each table row pairs a base filter with an edit,
 * and the parameterised test asserts that a plain copy equals the base while an edited copy does
 * not. The edits reach into matrices, gradient stops and the map reference as well as plain
 * numbers, so a comparison that skips one of the edited members fails under that row's name.
 */
#include "runtime/filters/Filters.h"

#include <functional>
#include <gtest/gtest.h>

using namespace rt;

namespace {

// A filter and a change of one of its parameters; the render cache reuses a stage only while equal.
struct Change {
    const char* name;
    Filter base;
    std::function<void(Filter&)> change;
};

// Wraps an edit of one concrete filter type in the common signature the rows store. T must be the
// kind held by the row's base, since the result of as<T>() is dereferenced directly.
template <typename T> std::function<void(Filter&)> edit(std::function<void(T&)> f) {
    return [f](Filter& filter) { f(*filter.as<T>()); };
}

// Both displacement bases share this buffer. Replacing it by a clone keeps the pixels and changes
// only the identity, which must be enough to make the filters unequal.
const PixelBuffer::Ptr kMap = PixelBuffer::create(4, 4, kOpaqueWhite);

std::vector<Change> changes() {
    GradientStops stops{{0xFF0000, 0x0000FF}, {1, 1}, {0, 255}};
    return {
        {"BlurQuality", BlurFilter{}, edit<BlurFilter>([](auto& f) { f.quality = 2; })},
        {"ColorMatrixLastCell", ColorMatrixFilter{},
         edit<ColorMatrixFilter>([](auto& f) { f.matrix[19] = 1; })},
        {"ConvolutionKernel", ConvolutionFilter{3, 3, std::vector<double>(9, 1.0)},
         edit<ConvolutionFilter>([](auto& f) { f.matrix[8] = 2; })},
        {"ConvolutionAlpha", ConvolutionFilter{}, edit<ConvolutionFilter>([](auto& f) { f.alpha = 0.5; })},
        {"DisplacementMapOfSamePixels", DisplacementMapFilter{kMap},
         edit<DisplacementMapFilter>([](auto& f) { f.mapBitmap = kMap->clone(); })},
        {"DisplacementMode", DisplacementMapFilter{kMap},
         edit<DisplacementMapFilter>([](auto& f) { f.mode = DisplacementMode::Color; })},
        {"DropShadowHideObject", DropShadowFilter{},
         edit<DropShadowFilter>([](auto& f) { f.hideObject = true; })},
        {"GlowKnockout", GlowFilter{}, edit<GlowFilter>([](auto& f) { f.knockout = true; })},
        {"BevelShadowAlpha", BevelFilter{}, edit<BevelFilter>([](auto& f) { f.shadowAlpha = 0.5; })},
        {"GradientBevelStopRatio", GradientBevelFilter{4, 45, stops},
         edit<GradientBevelFilter>([](auto& f) { f.gradient.ratios[1] = 200; })},
        {"GradientGlowStopColour", GradientGlowFilter{4, 45, stops},
         edit<GradientGlowFilter>([](auto& f) { f.gradient.colors[0] = 0x00FF00; })},
        {"GradientGlowType", GradientGlowFilter{4, 45, stops},
         edit<GradientGlowFilter>([](auto& f) { f.type = BevelType::Outer; })},
    };
}

class FilterEquality : public ::testing::TestWithParam<Change> {};

TEST_P(FilterEquality, ACopyIsEqualAndAChangedParameterIsNot) {
    const Change& row = GetParam();
    const Filter copy = row.base;
    EXPECT_EQ(copy, row.base);
    // A second copy takes the edit, because the row's base has to stay as the reference.
    Filter changed = row.base;
    row.change(changed);
    EXPECT_NE(changed, row.base);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Parameters, FilterEquality, ::testing::ValuesIn(changes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilterEquality, KindsWithTheSameNumbersDiffer) {
    EXPECT_NE(Filter{BevelFilter{}}, Filter{GradientBevelFilter{}});
    EXPECT_NE(Filter{GradientBevelFilter{}}, Filter{GradientGlowFilter{}});
}

} // namespace
