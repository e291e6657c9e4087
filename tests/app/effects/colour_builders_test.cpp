/*
 * Checks the colour matrices and convolution kernels that the PopHDR_ builders of Lumivex return,
 * in two ways. Pixel rows run a filter over a flat picture and compare the resulting colour,
 * clamping included. Matrix and kernel tests compare the stored numbers, which also shows cells
 * whose effect would cancel out or be clamped away in a pixel.
 */
#include "effects/colour_builders.h"
#include "runtime/filters/Filters.h"
#include "runtime/pixels/PixelBuffer.h"
#include "shell/Lumivex.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using Matrix = std::array<double, 20>;

// The straight ARGB that `filter` makes of a flat 3 × 3 picture of `argb`, read at its centre.
std::uint32_t filtered(const rt::Filter& filter, std::uint32_t argb) {
    // 3 × 3 is the smallest picture whose centre has a full set of neighbours for a 3 × 3 kernel.
    auto buffer = rt::PixelBuffer::create(3, 3, argb);
    auto out = rt::PixelBuffer::create(3, 3);
    rt::runFilter(filter, *buffer, QRect(0, 0, 3, 3), *out, QPoint(0, 0));
    return out->getPixel32(1, 1);
}

struct PixelRow {
    // Printed on failure only. The test itself is named by its index, since these names contain
    // spaces, which gtest does not accept.
    const char* name;
    // The general filter type, so that one table can hold matrices and convolutions.
    rt::Filter filter;
    std::uint32_t in;
    std::uint32_t out;
};

class BuiltFilterOnPixels : public testing::TestWithParam<PixelRow> {};

TEST_P(BuiltFilterOnPixels, TurnsTheColourAsStated) {
    const PixelRow& row = GetParam();
    EXPECT_EQ(filtered(row.filter, row.in), row.out)
        << row.name << std::hex << " got " << filtered(row.filter, row.in);
}

// Inversion computes 255 − c: 0A, C8, FF become F5, 37, 00. Saturation 1 doubles a channel and
// takes off half of each other one: for 100, 50, 0, red is 200 − 25 = 175 (AF), green 100 − 50 =
// 50 (32), and blue −75 is held at 0. "Tint red mixed" has k = 0, so red becomes green plus blue,
// 0x20 + 0x30 = 0x50, and the others 0. "Tint sum" gives each channel 0x10 + 0x20 + 0x30 = 0x60.
INSTANTIATE_TEST_SUITE_P(
    Builders, BuiltFilterOnPixels,
    testing::Values(
        PixelRow{"inversion", Lumivex::PopHDR_SetBrightness(-1, 255), 0xFF0AC8FF, 0xFFF53700},
        PixelRow{"offset", Lumivex::PopHDR_SetBrightness(1, -100), 0xFF3296FA, 0xFF003296},
        PixelRow{"saturation 0", Lumivex::PopHDR_Saturation(0, 0), 0xFF643200, 0xFF643200},
        PixelRow{"saturation 1 clamps", Lumivex::PopHDR_Saturation(1, 0), 0xFF643200, 0xFFAF3200},
        PixelRow{"rgb level 1", Lumivex::PopHDR_RGB(1, 1), 0xFF102030, 0xFF102030},
        PixelRow{"rgb 5.5 clears red", Lumivex::PopHDR_RGB(0, 5.5), 0xFF102030, 0xFF002030},
        PixelRow{"rgb doubles", Lumivex::PopHDR_RGB(1, 7), 0xFF102030, 0xFF202060},
        PixelRow{"tint identity", Lumivex::PopHDR_RGBTint(0, 1), 0xFF102030, 0xFF102030},
        PixelRow{"tint red mixed", Lumivex::PopHDR_RGBTint(0, 2), 0xFF102030, 0xFF500000},
        PixelRow{"tint sum", Lumivex::PopHDR_SetTint(1, 0, 0), 0xFF102030, 0xFF606060},
        PixelRow{"tint sum clamps", Lumivex::PopHDR_SetTint(1, 0, 0), 0xFF90A0B0, 0xFFFFFFFF},
        PixelRow{"edges blacken flat", Lumivex::PopHDR_SetConvolution(1, 2), 0x80406080, 0x80000000},
        PixelRow{"emboss keeps flat", Lumivex::PopHDR_SetConvolution(4, 3), 0xFF406080, 0xFF406080}),
    [](const testing::TestParamInfo<PixelRow>& info) { return std::to_string(info.index); });

struct MatrixRow {
    const char* name;
    rt::ColorMatrixFilter filter;
    // Four rows of five cells, for red, green, blue and alpha out. Each row holds the factors of
    // red, green, blue and alpha in, then an offset on the 0 to 255 scale; the last row, 0, 0, 0,
    // 1, 0, leaves alpha alone.
    Matrix expected;
};

class BuiltMatrix : public testing::TestWithParam<MatrixRow> {};

TEST_P(BuiltMatrix, HoldsTheRowsOfItsLevel) {
    const MatrixRow& row = GetParam();
    // Exact comparison of doubles works here because the expected cells, such as 0.5 and 1.5, have
    // exact binary forms.
    EXPECT_EQ(row.filter.matrix, row.expected) << row.name;
}

// k = 0.5 keeps 0.5 and 1.5 apart so every cell shows which rule set it; levels test strictly.
INSTANTIATE_TEST_SUITE_P(
    Levels, BuiltMatrix,
    testing::Values(MatrixRow{"rgb 7", Lumivex::PopHDR_RGB(0.5, 7), {1.5, 0, 0,   0, 0, 0, 0.5, 0, 0, 0,
                                                                     0,   0, 1.5, 0, 0, 0, 0,   0, 1, 0}},
                    MatrixRow{"rgb 6 is the level above 5",
                              Lumivex::PopHDR_RGB(0.5, 6),
                              {0.5, 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 0, 1, 0}},
                    MatrixRow{"rgb 1.5", Lumivex::PopHDR_RGB(0.5, 1.5), {0.5, 0, 0,   0, 0, 0, 0.5, 0, 0, 0,
                                                                         0,   0, 1.5, 0, 0, 0, 0,   0, 1, 0}},
                    MatrixRow{"rgbtint 7 mixes green and blue",
                              Lumivex::PopHDR_RGBTint(0.5, 7),
                              {0.5, 0, 0, 0, 0, 1.5, 0.5, 1.5, 0, 0, 1.5, 1.5, 0.5, 0, 0, 0, 0, 0, 1, 0}},
                    MatrixRow{"rgbtint 4 mixes blue",
                              Lumivex::PopHDR_RGBTint(0.5, 4),
                              {0.5, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 1.5, 1.5, 0.5, 0, 0, 0, 0, 0, 1, 0}},
                    MatrixRow{"rgbtint 0 is the identity",
                              Lumivex::PopHDR_RGBTint(0.5, 0),
                              {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
                    MatrixRow{"settint 7", Lumivex::PopHDR_SetTint(1, 9, 7), {0, 2, 1, 0, 9, 1, 1, 2, 0, 9,
                                                                              2, 1, 0, 0, 9, 0, 0, 0, 1, 0}},
                    MatrixRow{"settint 2", Lumivex::PopHDR_SetTint(1, 9, 2), {1, 0, 2, 0, 9, 2, 1, 0, 0, 9,
                                                                              0, 2, 1, 0, 9, 0, 0, 0, 1, 0}},
                    MatrixRow{"settint 1 uses k",
                              Lumivex::PopHDR_SetTint(0.5, 9, 1),
                              {0.5, 0.5, 0.5, 0, 9, 0.5, 0.5, 0.5, 0, 9, 0.5, 0.5, 0.5, 0, 9, 0, 0, 0, 1, 0}},
                    MatrixRow{"saturation",
                              Lumivex::PopHDR_Saturation(2, 5),
                              {3, -1, -1, 0, 5, -1, 3, -1, 0, 5, -1, -1, 3, 0, 5, 0, 0, 0, 1, 0}}),
    [](const testing::TestParamInfo<MatrixRow>& info) { return std::to_string(info.index); });

// The second argument picks the kind: 2 gives edges, 3 emboss. The first is the divisor for edges
// and the weight of two opposite corners for emboss.
TEST(KernelBuilder, EdgesAndEmbossAsConvolutionsOfTheColourOnly) {
    const rt::ConvolutionFilter edges = Lumivex::PopHDR_SetConvolution(3, 2);
    // The weights add up to 4 × 20 − 80 = 0, which is why a flat picture turns black whatever the
    // divisor.
    EXPECT_EQ(edges.matrix, (std::vector<double>{0, 20, 0, 20, -80, 20, 0, 20, 0}));
    EXPECT_EQ(edges.divisor, 3);
    const rt::ConvolutionFilter emboss = Lumivex::PopHDR_SetConvolution(3, 3);
    // The corners −3 and 3 cancel and the rest adds up to 1, so flat areas keep their colour and
    // only differences between neighbours show.
    EXPECT_EQ(emboss.matrix, (std::vector<double>{-3, -1, 0, -1, 1, 1, 0, 1, 3}));
    EXPECT_EQ(emboss.divisor, 1);
    for (const rt::ConvolutionFilter& f : {edges, emboss}) {
        EXPECT_EQ(f.matrixX, 3);
        EXPECT_EQ(f.matrixY, 3);
        EXPECT_EQ(f.bias, 0);
        // Alpha bypasses the kernel. The pixel row "edges blacken flat" depends on it: its colour
        // goes to 0 while its alpha stays 0x80.
        EXPECT_TRUE(f.preserveAlpha);
        EXPECT_TRUE(f.clamp);
    }
}

} // namespace
