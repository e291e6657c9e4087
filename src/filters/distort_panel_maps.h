#pragma once

#include "runtime/filters/Filters.h"

#include <QString>
#include <optional>

namespace lumivex {

// Everything one pass of the distort build reads: the pass's canvas, its blur scale, the degree, the
// target (1 photo, 2 texture, 3 text) and, for the text, the text's own size in this pass.
struct DistortPass {
    int effect = 0; // 1 to 9; anything else builds nothing
    int degree = 0;
    double width = 0;     // W
    double height = 0;    // H
    double blurScale = 1; // k
    int target = 1;
    double textWidth = 0;
    double textHeight = 0;
    QString installFolder;
};

// Red 255 × (1 − r) over the canvas, r the distance from its centre in canvas widths and heights.
rt::PixelBuffer::Ptr radialMap(int width, int height);
// Green 128 + ⌊(Ry − Rx) / 2⌋ and red the opposite, of two falling ramps of a tenth of each side, blurred.
rt::PixelBuffer::Ptr waveMap(int width, int height, double blurScale);
// Red bands down the y axis: black at 0, red at `band`, black at twice `band`, and so on.
rt::PixelBuffer::Ptr stripeMap(int width, int height, double band);

// The displacement filter of one pass, or nothing for effect 0 or a built-in picture that can't be read.
std::optional<rt::DisplacementMapFilter> distortFilter(const DistortPass& pass);

} // namespace lumivex
