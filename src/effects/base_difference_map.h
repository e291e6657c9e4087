#pragma once

#include "runtime/draw/Gradient.h"
#include "runtime/pixels/PixelBuffer.h"

#include <cstdint>

namespace lumivex {

// One channel of a difference map: 128 + ⌊(a − b) / 2⌋, so 128 where the two agree.
inline int halfDifference(int a, int b) {
    const int d = a - b;
    return 128 + (d >= 0 ? d / 2 : -((-d + 1) / 2));
}

// An opaque map pixel of the given red and green, blue neutral at 128.
inline std::uint32_t mapPixel(int red, int green) {
    return 0xFF000080u | (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8);
}

// A displacement map from an effect picture and the neutral reference picture, both read as opaque on
// black: red = 128 + ⌊(Re − Rb) / 2⌋, green likewise, blue 128, of the effect picture's size. Where the
// reference does not reach (a size mismatch) the map is neutral. Filters made from it read red for x and
// green for y.
rt::PixelBuffer::Ptr BaseDifferenceMap(const rt::PixelBuffer& effect, const rt::PixelBuffer& base);

// A picture of opaque linear ramps: `red` gives its red channel, `green` its green channel, blue is 0.
struct RampPair {
    const rt::GradientPaint& red;
    const rt::GradientPaint& green;
};

// `BaseDifferenceMap` of two w × h ramp pictures, made in one pass without drawing them. The ramps' stops
// must be opaque.
rt::PixelBuffer::Ptr rampDifferenceMap(int w, int h, const RampPair& effect, const RampPair& base);

// The built-in displacement picture `name` (e.g. "base", "twirl") under the install folder, or null when
// it cannot be read.
rt::PixelBuffer::Ptr loadDisplacementPicture(const QString& installFolder, const QString& name);

// `BaseDifferenceMap` of the built-in picture `name` against the built-in `base`; null when either is
// missing.
rt::PixelBuffer::Ptr builtInDifferenceMap(const QString& installFolder, const QString& name);

} // namespace lumivex
