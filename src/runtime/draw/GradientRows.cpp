/*
 * Evaluates a gradient's table indices for a run of pixels in one row. rowIndices chooses by type
 * and the outer indicesOf by spread, which leads to a loop where both are compile-time constants.
 * The results equal what indexAt gives at the same pixel centres.
 */
#include "runtime/draw/Gradient.h"

namespace rt {
namespace {

// One loop per kind and spread, so neither is decided again at each pixel.
template <GradientType Type, SpreadMethod Spread>
void indicesOf(const QTransform& toUnit, int x0, double py, int count, std::uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        const double px = x0 + i + 0.5;
        const int index = Type == GradientType::Linear ? linearGradientIndex(toUnit, Spread, px, py)
                                                       : radialGradientIndex(toUnit, Spread, px, py);
        // The narrowing loses nothing, since gradientIndex keeps its result within 0..255.
        out[i] = static_cast<std::uint8_t>(index);
    }
}

template <GradientType Type>
void indicesOf(SpreadMethod spread, const QTransform& toUnit, int x0, double py, int count,
               std::uint8_t* out) {
    switch (spread) {
    case SpreadMethod::Pad:
        return indicesOf<Type, SpreadMethod::Pad>(toUnit, x0, py, count, out);
    case SpreadMethod::Reflect:
        return indicesOf<Type, SpreadMethod::Reflect>(toUnit, x0, py, count, out);
    case SpreadMethod::Repeat:
        return indicesOf<Type, SpreadMethod::Repeat>(toUnit, x0, py, count, out);
    }
}

} // namespace

void GradientPaint::rowIndices(const QTransform& toUnit, int x0, double py, int count,
                               std::uint8_t* out) const {
    if (count <= 0) return;
    // A degenerate paint has no meaningful mapping, so toUnit is not consulted and the whole run
    // gets index 0, as in indexAt.
    if (degenerate_)
        std::fill_n(out, count, std::uint8_t{0});
    else if (type_ == GradientType::Linear)
        indicesOf<GradientType::Linear>(spread_, toUnit, x0, py, count, out);
    else
        indicesOf<GradientType::Radial>(spread_, toUnit, x0, py, count, out);
}

} // namespace rt
