#pragma once

#include <cstdint>

namespace rt {

// `n` premultiplied pixels to four floats 0..255 each, in memory order B, G, R, A (unpackPixel on a row).
void unpackPixelRow(const std::uint32_t* pixels, float* values, int n);

// Back to pixels, rounding, with alpha in 0..255 and each colour within alpha (packPixel on a row).
void packPixelRow(const float* values, std::uint32_t* pixels, int n);

} // namespace rt
