/*
 * Builds the filter settings behind the PopHDR_ functions: colour matrices and 3 × 3 kernels,
 * returned as values and applied to nothing here. colourMatrix and colourKernel put the numbers
 * into the filter types, and the Lumivex functions choose the numbers. Three of them pick a table
 * row by comparing v with thresholds listed from 6 down to 1. The order of those tables matters,
 * because the first threshold that v exceeds wins.
 */
#include "effects/colour_builders.h"

#include "shell/Lumivex.h"

namespace lumivex {

rt::ColorMatrixFilter colourMatrix(const ColourRow& red, const ColourRow& green, const ColourRow& blue,
                                   double alpha) {
    rt::ColorMatrixFilter filter;
    // Row by row, five numbers each: the weights of old red, green, blue and alpha, then the
    // offset.
    filter.matrix = {red.red,   red.green,   red.blue,   0,     red.offset,
                     green.red, green.green, green.blue, 0,     green.offset,
                     blue.red,  blue.green,  blue.blue,  0,     blue.offset,
                     0,         0,           0,          alpha, 0};
    return filter;
}

rt::ConvolutionFilter colourKernel(const std::array<double, 9>& matrix, double divisor) {
    rt::ConvolutionFilter filter;
    filter.matrixX = 3;
    filter.matrixY = 3;
    filter.matrix.assign(matrix.begin(), matrix.end());
    filter.divisor = divisor;
    filter.bias = 0;
    filter.preserveAlpha = true;
    filter.clamp = true;
    return filter;
}

} // namespace lumivex

namespace {

using lumivex::ColourRow;

// The diagonal factors (red, green, blue) of the first level test that holds, tested from the top.
struct LevelRow {
    // The test is strict, so a v of exactly 6 misses the first row and takes the one for 5.
    double above;
    std::array<double, 3> factors;
};

// Which colour rows a level mixes (red, green, blue).
struct MixRow {
    double above;
    std::array<bool, 3> mixed;
};

// The three colour rows' factors of a tint level.
struct TintRow {
    double above;
    std::array<std::array<double, 3>, 3> rows;
};

} // namespace

rt::ColorMatrixFilter Lumivex::PopHDR_SetBrightness(double k, double o) {
    return lumivex::colourMatrix({k, 0, 0, o}, {0, k, 0, o}, {0, 0, k, o});
}

rt::ColorMatrixFilter Lumivex::PopHDR_Saturation(double a, double o) {
    // Each row sums to 1 + a - a/2 - a/2 = 1, so greys keep their level apart from o while colour
    // differences grow. With a = 0.5 and o = 0, (200, 100, 100) becomes (250, 75, 75).
    const double side = -a / 2;
    return lumivex::colourMatrix({1 + a, side, side, o}, {side, 1 + a, side, o}, {side, side, 1 + a, o});
}

rt::ColorMatrixFilter Lumivex::PopHDR_RGB(double k, double v) {
    const double up = 1 + k;
    const std::array<LevelRow, 6> levels{{
        {6, {up, k, up}},
        {5, {k, up, up}},
        {4, {up, up, k}},
        {3, {up, k, k}},
        {2, {k, up, k}},
        {1, {k, k, up}},
    }};
    // Stays 1, 1, 1 when v is 1 or less, which leaves the picture unchanged. For k = 0.5 and v =
    // 3.5 the row for 3 wins and the factors are 1.5, 0.5, 0.5.
    std::array<double, 3> d{1, 1, 1};
    for (const LevelRow& level : levels) {
        if (v > level.above) {
            d = level.factors;
            break;
        }
    }
    return lumivex::colourMatrix({d[0], 0, 0, 0}, {0, d[1], 0, 0}, {0, 0, d[2], 0});
}

rt::ColorMatrixFilter Lumivex::PopHDR_RGBTint(double k, double v) {
    const std::array<MixRow, 6> levels{{
        {6, {false, true, true}},
        {5, {true, false, true}},
        {4, {true, true, false}},
        {3, {false, false, true}},
        {2, {false, true, false}},
        {1, {true, false, false}},
    }};
    const MixRow* chosen = nullptr;
    for (const MixRow& level : levels) {
        if (v > level.above) {
            chosen = &level;
            break;
        }
    }
    if (!chosen) return lumivex::colourMatrix({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0});
    // A plain row keeps only its own channel; a mixed row adds 1 + k of the two others.
    std::array<ColourRow, 3> rows;
    for (int channel = 0; channel < 3; ++channel) {
        const double other = chosen->mixed[static_cast<std::size_t>(channel)] ? 1 + k : 0;
        // For k = 0.2 and v = 1.5 just the red row is mixed: red becomes 0.2 R + 1.2 G + 1.2 B,
        // while green and blue shrink to 0.2 of themselves.
        std::array<double, 3> f{other, other, other};
        f[static_cast<std::size_t>(channel)] = k;
        rows[static_cast<std::size_t>(channel)] = {f[0], f[1], f[2], 0};
    }
    return lumivex::colourMatrix(rows[0], rows[1], rows[2]);
}

rt::ColorMatrixFilter Lumivex::PopHDR_SetTint(double k, double o, double v) {
    const std::array<TintRow, 6> levels{{
        {6, {{{0, 2, 1}, {1, 1, 2}, {2, 1, 0}}}},
        {5, {{{1, 2, 1}, {1, 0, 2}, {2, 1, 0}}}},
        {4, {{{1, 2, 0}, {0, 1, 2}, {2, 0, 1}}}},
        {3, {{{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}}},
        {2, {{{0, 2, 1}, {1, 0, 2}, {2, 1, 0}}}},
        {1, {{{1, 0, 2}, {2, 1, 0}, {0, 2, 1}}}},
    }};
    // k counts only when v is 1 or less: the three outputs are then the same sum, k(R + G + B) +
    // o, a grey. Otherwise a table row replaces it: v = 3.5 turns (10, 20, 30) into (80, 50, 50)
    // before o is added.
    std::array<std::array<double, 3>, 3> f{{{k, k, k}, {k, k, k}, {k, k, k}}};
    for (const TintRow& level : levels) {
        if (v > level.above) {
            f = level.rows;
            break;
        }
    }
    return lumivex::colourMatrix({f[0][0], f[0][1], f[0][2], o}, {f[1][0], f[1][1], f[1][2], o},
                                 {f[2][0], f[2][1], f[2][2], o});
}

rt::ConvolutionFilter Lumivex::PopHDR_SetConvolution(double k, int n) {
    // The weights sum to 80 - 80 = 0, so flat areas turn black and edges remain. k divides the
    // result, so a larger k weakens it.
    if (n == 2) return lumivex::colourKernel({0, 20, 0, 20, -80, 20, 0, 20, 0}, k);
    // -k and k cancel and the weights sum to 1, so flat areas keep their colour while k sets the
    // strength along the diagonal.
    if (n == 3) return lumivex::colourKernel({-k, -1, 0, -1, 1, 1, 0, 1, k}, 1);
    // No caller asks for another kernel; it leaves the picture as it is.
    return lumivex::colourKernel({0, 0, 0, 0, 1, 0, 0, 0, 0}, 1);
}
