#pragma once

#include "runtime/filters/Filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace fixtures {

using rt::PixelBuffer;

// A picture with opaque, half-transparent and empty pixels, straight colours at random.
inline PixelBuffer::Ptr randomPicture(int w, int h, unsigned seed) {
    auto b = PixelBuffer::create(w, h, rt::kTransparent);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t kind = rng() % 4;
            const std::uint32_t a = kind == 0 ? 0 : (kind == 1 ? 1 + rng() % 254 : 255);
            b->setPixel32(x, y, (a << 24) | (rng() & 0xFFFFFFu));
        }
    return b;
}

// An opaque square of `colour` at `square` in a transparent w × h picture.
inline PixelBuffer::Ptr squarePicture(int w, int h, QRect square, rt::Argb colour) {
    auto b = PixelBuffer::create(w, h, rt::kTransparent);
    b->fillRect(square, colour);
    return b;
}

// Runs a filter the way the renderer does: into a new buffer the size of its write rectangle.
struct Filtered {
    PixelBuffer::Ptr pixels;
    QRect rect; // in source coordinates
    std::uint32_t at(int x, int y) const {
        return rect.contains(x, y) ? pixels->row(y - rect.top())[x - rect.left()] : 0u;
    }
};

inline Filtered runFiltered(const rt::Filter& f, const PixelBuffer& src) {
    const QRect out = rt::filterWriteRect(f, src.rect());
    auto dst = PixelBuffer::create(out.width(), out.height(), rt::kTransparent);
    rt::runFilter(f, src, src.rect(), *dst, -out.topLeft());
    return {dst, out};
}

// Premultiplied channels as doubles 0..255, in memory order B, G, R, A.
using Px = std::array<double, 4>;

inline Px toPx(std::uint32_t p) {
    return {double(p & 255), double((p >> 8) & 255), double((p >> 16) & 255), double(p >> 24)};
}

inline double maxDiff(std::uint32_t got, const Px& want) {
    const Px g = toPx(got);
    double d = 0;
    for (int i = 0; i < 4; ++i)
        d = std::max(d, std::abs(g[i] - want[i]));
    return d;
}

// A plane of doubles over a rectangle, zero outside.
struct Plane {
    QRect rect;
    std::vector<double> v;
    explicit Plane(QRect r) : rect(r), v(static_cast<std::size_t>(r.width()) * r.height(), 0.0) {}
    double at(int x, int y) const {
        return rect.contains(x, y)
                   ? v[static_cast<std::size_t>(y - rect.top()) * rect.width() + x - rect.left()]
                   : 0;
    }
    double& ref(int x, int y) {
        return v[static_cast<std::size_t>(y - rect.top()) * rect.width() + x - rect.left()];
    }
    double bilinear(double x, double y) const {
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        const double tx = x - ix, ty = y - iy;
        return (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
               (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
    }
};

// Straight box of `width` pixels: weight 1 within (width − 1) / 2, the fraction on the two end taps.
inline double boxWeight(int k, double width) {
    const double r = (width - 1) / 2;
    const int n = int(std::floor(r));
    if (std::abs(k) <= n) return 1 / width;
    if (std::abs(k) == n + 1) return (r - n) / width;
    return 0;
}

inline Plane blurPlane(const Plane& in, double wx, double wy, int passes) {
    Plane cur = in;
    for (int p = 0; p < passes; ++p)
        for (int axis = 0; axis < 2; ++axis) {
            const double width = axis == 0 ? wx : wy;
            if (width <= 1) continue;
            Plane next(cur.rect);
            const int reach = int(std::ceil(width / 2)) + 1;
            for (int y = cur.rect.top(); y <= cur.rect.bottom(); ++y)
                for (int x = cur.rect.left(); x <= cur.rect.right(); ++x) {
                    double s = 0;
                    for (int k = -reach; k <= reach; ++k)
                        s += boxWeight(k, width) * (axis == 0 ? cur.at(x + k, y) : cur.at(x, y + k));
                    next.ref(x, y) = s;
                }
            cur = next;
        }
    return cur;
}

} // namespace fixtures
