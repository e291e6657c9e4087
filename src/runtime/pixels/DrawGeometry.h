#pragma once

#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace rt::draw_geometry {

// Offsets beyond this cannot reach any buffer and would overflow int arithmetic.
inline constexpr double kMaxCoord = 1 << 24;

// The pixels x in [lo, hi) whose centres map to 0 <= a·(x + ½) + b < limit.
inline void clipSpan(double a, double b, double limit, double& lo, double& hi) {
    if (std::fabs(a) < 1e-12) {
        if (!(b >= 0 && b < limit)) hi = lo;
        return;
    }
    double t0 = -b / a;
    double t1 = (limit - b) / a;
    if (a < 0) std::swap(t0, t1);
    lo = std::max(lo, std::ceil(t0 - 0.5));
    hi = std::min(hi, std::ceil(t1 - 0.5));
}

// The destination pixels within `area` that a source rectangle drawn through `matrix` may touch; empty
// when it lands too far away to address.
inline QRect drawnBounds(const QTransform& matrix, QRect source, QRect area) {
    const QRectF mapped = matrix.mapRect(QRectF(source));
    if (!(std::fabs(mapped.left()) < kMaxCoord && std::fabs(mapped.right()) < kMaxCoord &&
          std::fabs(mapped.top()) < kMaxCoord && std::fabs(mapped.bottom()) < kMaxCoord))
        return {};
    return mapped.toAlignedRect().intersected(area);
}

// Blends two premultiplied pixels, `w` of 256 towards `b`.
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// One bilinear tap along an axis: the two source indices and the weight (of 256) of the second, for the
// sample at `f` in source pixel units, where pixel i's centre is at i.
struct Tap {
    int first;
    int second;
    std::uint32_t weight;
};

inline Tap bilinearTap(double f, int size) {
    const double fl = std::floor(f);
    const auto w = static_cast<std::uint32_t>((f - fl) * 256.0);
    const int i = static_cast<int>(fl);
    return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), w};
}

inline int nearestIndex(double f, int size) {
    return std::clamp(static_cast<int>(std::floor(f)), 0, size - 1);
}

} // namespace rt::draw_geometry
