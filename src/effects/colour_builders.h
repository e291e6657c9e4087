#pragma once

#include "runtime/filters/Filters.h"

#include <array>

namespace lumivex {

// One colour row of a colour matrix: the factors of the old red, green and blue, then the offset.
struct ColourRow {
    double red = 0;
    double green = 0;
    double blue = 0;
    double offset = 0;
};

// A colour matrix from its three colour rows; alpha weighs nothing into them and stays as it was
// unless `alpha` scales it.
rt::ColorMatrixFilter colourMatrix(const ColourRow& red, const ColourRow& green, const ColourRow& blue,
                                   double alpha = 1);

// A 3 × 3 convolution on the colour channels only, bias 0, edge pixels repeated beyond the picture.
rt::ConvolutionFilter colourKernel(const std::array<double, 9>& matrix, double divisor);

} // namespace lumivex
