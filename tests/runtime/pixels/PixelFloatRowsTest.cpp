/*
 * Converts random rows with unpackPixelRow and packPixelRow and requires exactly what unpackPixel
 * and packPixel give for each pixel, with no tolerance.
 */
#include "runtime/pixels/PixelFloatRows.h"

#include "runtime/pixels/PixelFloat.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace rt;

namespace {

// Lengths cover the whole vector steps, their tails and the empty row.
TEST(PixelFloatRows, RowsConvertExactlyAsThePixelFunctions) {
    // A fixed seed makes a failing row repeatable.
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> value(-20.0f, 280.0f);
    for (const int n : {0, 1, 2, 7, 8, 9, 17, 33}) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n));
        for (auto& p : pixels)
            p = rng();
        std::vector<float> got(4 * pixels.size()), want(got.size());
        unpackPixelRow(pixels.data(), got.data(), n);
        for (int i = 0; i < n; ++i)
            unpackPixel(pixels[static_cast<std::size_t>(i)], want.data() + 4 * i);
        EXPECT_EQ(got, want) << n;

        // Out of range, colour above alpha and halves that round to even.
        std::vector<float> values(4 * pixels.size());
        // Five shares no factor with the four floats of a pixel, so the halves reach each
        // position: indices 0, 5, 10 and 15 are positions 0, 1, 2 and 3.
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = i % 5 == 0 ? static_cast<float>(rng() % 256) + 0.5f : value(rng);
        std::vector<std::uint32_t> packed(pixels.size()), expected(pixels.size());
        packPixelRow(values.data(), packed.data(), n);
        for (int i = 0; i < n; ++i)
            expected[static_cast<std::size_t>(i)] = packPixel(values.data() + 4 * i);
        EXPECT_EQ(packed, expected) << n;
    }
}

} // namespace
