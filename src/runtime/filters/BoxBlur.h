#pragma once

#include "runtime/filters/FilterGeometry.h"

namespace rt::filters {

// Blurs a w × h image of `channels` interleaved floats per pixel in place: `spec.passes` box passes of
// width widthX along rows and widthY along columns, with zero beyond the image. A fractional width
// weights the two end taps by its fraction, so the box covers exactly `width` pixels.
void boxBlur(float* data, int w, int h, int channels, const BlurSpec& spec);

// One box pass over `n` vectors of `len` floats (contiguous, vector i at in + i·len) into `out`.
void boxPass(const float* in, float* out, int n, int len, double width);

} // namespace rt::filters
