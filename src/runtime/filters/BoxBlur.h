#pragma once

#include "runtime/filters/FilterGeometry.h"

#include <functional>

namespace rt::filters {

// Fills one row of w × channels floats.
using BlurLoad = std::function<void(int y, float* row)>;
// Takes `cols` pixels (× channels floats) of row y starting at column x0.
using BlurStore = std::function<void(int x0, int cols, int y, const float* values)>;

// Blurs a w × h image of `channels` interleaved floats per pixel: `boxes.passes` box passes of width widthX
// along rows, then along columns, with zero beyond the image. A fractional width weights the two end taps
// by its fraction, so the box covers exactly `width` pixels. Rows come from `load` and leave through
// `store`, so conversions fuse with the first and last pass.
void boxBlur(int w, int h, int channels, const BlurBoxes& boxes, const BlurLoad& load,
             const BlurStore& store);

// The same, in place on contiguous rows.
void boxBlur(float* data, int w, int h, int channels, const BlurBoxes& boxes);

// One box pass over `n` vectors of `len` floats (contiguous, vector i at in + i·len) into `out`.
void boxPass(const float* in, float* out, int n, int len, double width);

} // namespace rt::filters
