/*
 * Turns one row of gradient positions into table indices, for fills that paint a whole row at a
 * time. The type and spread, known only at run time, are settled once per row: rowIndices picks
 * the type, the indicesOf switch picks the spread, and one of six specialisations runs the shared
 * loop. The loop maps each pixel centre into the unit square, folds the position into 0..1 and
 * writes a byte index. It holds no state, so callers may run different rows at the same time with
 * separate output.
 */
#include "runtime/draw/Gradient.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// One loop per kind and spread, so neither is decided again at each pixel.
template <GradientType Type, SpreadMethod Spread>
void indicesOf(const QTransform& toUnit, int x0, double py, int count, std::uint8_t* out);

// Rows written without branches, so that they run several pixels per instruction: the same arithmetic as
// linearGradientIndex, radialGradientIndex and applySpread.
template <GradientType Type, SpreadMethod Spread>
inline __attribute__((always_inline)) void branchFreeIndices(const QTransform& toUnit, int x0, double py,
                                                             int count, std::uint8_t* out) {
    const double m11 = toUnit.m11(), m12 = toUnit.m12();
    // The y terms are the same along the whole row, so they are worked out once. They are later
    // added in the order linearGradientIndex and radialGradientIndex use, since another order
    // could round differently and shift an index by one.
    const double du = toUnit.m21() * py, dv = toUnit.m22() * py;
    const double ex = toUnit.dx(), ey = toUnit.dy();
    for (int i = 0; i < count; ++i) {
        const double px = x0 + i + 0.5;
        const double u = m11 * px + du + ex;
        double t;
        if constexpr (Type == GradientType::Linear) {
            t = u + 0.5;
        } else {
            const double v = m12 * px + dv + ey;
            // The unit square reaches 0.5 from its centre, so doubling the distance gives 1 at the
            // middle of each side and about 1.41 at the corners, where the spread takes over.
            t = 2.0 * std::sqrt(u * u + v * v);
        }
        double spread;
        if constexpr (Spread == SpreadMethod::Pad) {
            spread = std::min(std::max(t, 0.0), 1.0);
        } else if constexpr (Spread == SpreadMethod::Repeat) {
            // Rounding down also wraps negative positions: 1.25 and -0.75 both give 0.25.
            spread = t - std::floor(t);
        } else {
            // Reflection has a period of 2 and is even, so the sign is dropped first: -1.25
            // becomes 1.25, then folds back to 0.75.
            const double a = std::abs(t);
            const double m = a - 2.0 * std::floor(a * 0.5);
            spread = m > 1.0 ? 2.0 - m : m;
        }
        // Not finite reads as 0.
        const double position = std::abs(t) < HUGE_VAL ? spread : 0.0;
        // The position is finite and within 0..1 here, so the sum lies in 0.5..255.5 and truncates
        // to 0..255 without a clamp.
        out[i] = static_cast<std::uint8_t>(static_cast<int>(position * 255.0 + 0.5));
    }
}

#define LUMIVEX_BRANCH_FREE_INDICES(Type, Spread)                                                            \
    template <>                                                                                              \
    LUMIVEX_WIDE_CLONES void indicesOf<GradientType::Type, SpreadMethod::Spread>(                            \
        const QTransform& toUnit, int x0, double py, int count, std::uint8_t* out) {                         \
        branchFreeIndices<GradientType::Type, SpreadMethod::Spread>(toUnit, x0, py, count, out);             \
    }

LUMIVEX_BRANCH_FREE_INDICES(Linear, Pad)
LUMIVEX_BRANCH_FREE_INDICES(Linear, Repeat)
LUMIVEX_BRANCH_FREE_INDICES(Linear, Reflect)
LUMIVEX_BRANCH_FREE_INDICES(Radial, Pad)
LUMIVEX_BRANCH_FREE_INDICES(Radial, Repeat)
LUMIVEX_BRANCH_FREE_INDICES(Radial, Reflect)

#undef LUMIVEX_BRANCH_FREE_INDICES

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
    // A degenerate box has no usable transform, so toUnit is not read and each index is 0, as in
    // indexAt.
    if (degenerate_)
        std::fill_n(out, count, std::uint8_t{0});
    else if (type_ == GradientType::Linear)
        indicesOf<GradientType::Linear>(spread_, toUnit, x0, py, count, out);
    else
        indicesOf<GradientType::Radial>(spread_, toUnit, x0, py, count, out);
}

} // namespace rt
