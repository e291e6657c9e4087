#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelFloat.h"

#include <algorithm>
#include <cmath>

namespace rt::filters {
namespace {

using Int4 = std::int32_t __attribute__((vector_size(16)));

// Bilinear sample of premultiplied pixels at integer corner indices, each already inside the area.
std::uint32_t bilinear(const PixelBuffer& s, int x0, int x1, int y0, int y1, float tx, float ty) {
    const std::uint32_t* r0 = s.row(y0);
    const std::uint32_t* r1 = s.row(y1);
    const Float4 v = toFloat4(r0[x0]) * ((1 - tx) * (1 - ty)) + toFloat4(r0[x1]) * (tx * (1 - ty)) +
                     toFloat4(r1[x0]) * ((1 - tx) * ty) + toFloat4(r1[x1]) * (tx * ty);
    float f[4];
    __builtin_memcpy(f, &v, sizeof f);
    return packPixel(f);
}

// One channel of a map pixel, read straight (unpremultiplied, rounded as unpremultiply does).
struct MapChannel {
    int shift;
    // An unknown component reads red, the filter's default.
    explicit MapChannel(Channel c) : shift(channelShift(c, 16)) {}
    float operator()(std::uint32_t p) const {
        const std::uint32_t v = (p >> shift) & 0xFF;
        const std::uint32_t a = p >> 24;
        if (shift == 24 || a == 255) return static_cast<float>(v);
        if (a == 0) return 0.0f;
        return static_cast<float>(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
    }
};

int wrapIndex(int i, int lo, int n) {
    return lo + ((i - lo) % n + n) % n;
}

// The filter's constants, worked out once per run.
struct Displacement {
    const DisplacementMapFilter& f;
    const KernelIO& io;
    const PixelBuffer* map;
    float scaleX;
    float scaleY;
    MapChannel channelX;
    MapChannel channelY;
    std::uint32_t substitute;

    // The pixel at (X, Y) of the source moved by map pixel `m`.
    std::uint32_t moved(int X, int Y, std::uint32_t m, std::uint32_t self) const {
        const QRect& a = io.area;
        const float sx = X + (channelX(m) - 128.0f) * scaleX;
        const float sy = Y + (channelY(m) - 128.0f) * scaleY;
        const bool inside = sx >= a.left() && sx <= a.right() && sy >= a.top() && sy <= a.bottom();
        const float fx = std::floor(sx);
        const float fy = std::floor(sy);
        const float tx = sx - fx;
        const float ty = sy - fy;
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        switch (inside ? DisplacementMode::Clamp : f.mode) {
        case DisplacementMode::Ignore:
            return self;
        case DisplacementMode::Color:
            return substitute;
        case DisplacementMode::Clamp:
            return bilinear(io.source, std::clamp(ix, a.left(), a.right()),
                            std::clamp(ix + 1, a.left(), a.right()), std::clamp(iy, a.top(), a.bottom()),
                            std::clamp(iy + 1, a.top(), a.bottom()), tx, ty);
        case DisplacementMode::Wrap:
            return bilinear(io.source, wrapIndex(ix, a.left(), a.width()),
                            wrapIndex(ix + 1, a.left(), a.width()), wrapIndex(iy, a.top(), a.height()),
                            wrapIndex(iy + 1, a.top(), a.height()), tx, ty);
        }
        return self;
    }

    // Four neighbouring pixels at once when all four sources lie inside the area, lane for lane the same
    // arithmetic as `moved`; false (nothing written) otherwise.
    bool moved4(int X, int Y, const std::uint32_t* m, std::uint32_t* d) const {
        const QRect& a = io.area;
        Float4 cx, cy;
        for (int i = 0; i < 4; ++i) {
            cx[i] = channelX(m[i]);
            cy[i] = channelY(m[i]);
        }
        const Float4 sx = Float4{float(X), float(X + 1), float(X + 2), float(X + 3)} + (cx - 128.0f) * scaleX;
        const Float4 sy = float(Y) + (cy - 128.0f) * scaleY;
        const Int4 inside = (sx >= float(a.left())) & (sx <= float(a.right())) & (sy >= float(a.top())) &
                            (sy <= float(a.bottom()));
        if (!(inside[0] & inside[1] & inside[2] & inside[3])) return false;
        // Truncation is the floor for sources at or right of zero, and one more for those left of it.
        const Int4 tix = __builtin_convertvector(sx, Int4);
        const Int4 tiy = __builtin_convertvector(sy, Int4);
        const Int4 ix = tix + (__builtin_convertvector(tix, Float4) > sx);
        const Int4 iy = tiy + (__builtin_convertvector(tiy, Float4) > sy);
        const Float4 tx = sx - __builtin_convertvector(ix, Float4);
        const Float4 ty = sy - __builtin_convertvector(iy, Float4);
        std::uint32_t c00[4], c10[4], c01[4], c11[4];
        for (int i = 0; i < 4; ++i) {
            const int x1 = std::min(ix[i] + 1, a.right());
            const std::uint32_t* r0 = io.source.row(iy[i]);
            const std::uint32_t* r1 = io.source.row(std::min(iy[i] + 1, a.bottom()));
            c00[i] = r0[ix[i]];
            c10[i] = r0[x1];
            c01[i] = r1[ix[i]];
            c11[i] = r1[x1];
        }
        const Float4 w00 = (1.0f - tx) * (1.0f - ty), w10 = tx * (1.0f - ty), w01 = (1.0f - tx) * ty,
                     w11 = tx * ty;
        const Pixels4 p00 = loadPixels4(c00), p10 = loadPixels4(c10), p01 = loadPixels4(c01),
                      p11 = loadPixels4(c11);
        auto mix = [&](Float4 Pixels4::*c) {
            return p00.*c * w00 + p10.*c * w10 + p01.*c * w01 + p11.*c * w11;
        };
        storePixels4(d, Pixels4{mix(&Pixels4::b), mix(&Pixels4::g), mix(&Pixels4::r), mix(&Pixels4::a)});
        return true;
    }

    // Row y of the result: every pixel starts as its own source pixel, and those over the map move.
    void row(int y) const {
        const int w = io.out.width();
        const int left = io.out.left();
        const int Y = io.out.top() + y;
        std::uint32_t* d = io.resultRow(y);
        const QRect& a = io.area;
        std::fill(d, d + w, 0u);
        if (Y >= a.top() && Y <= a.bottom()) {
            const int from = std::max(left, a.left());
            const int to = std::min(left + w, a.right() + 1);
            if (from < to) std::copy(io.source.row(Y) + from, io.source.row(Y) + to, d + (from - left));
        }
        if (!map || a.isEmpty()) return;
        const int my = y - f.mapPoint.y();
        if (my < 0 || my >= map->height()) return;
        const std::uint32_t* m = map->row(my);
        const int x0 = std::max(0, f.mapPoint.x());
        const int x1 = std::min(w, f.mapPoint.x() + map->width());
        int x = x0;
        for (; x + 4 <= x1; x += 4)
            if (!moved4(left + x, Y, m + (x - f.mapPoint.x()), d + x))
                for (int i = x; i < x + 4; ++i)
                    d[i] = moved(left + i, Y, m[i - f.mapPoint.x()], d[i]);
        for (; x < x1; ++x)
            d[x] = moved(left + x, Y, m[x - f.mapPoint.x()], d[x]);
    }
};

} // namespace

// Shows at (X, Y) the source at (X + (cx − 128)·scaleX / 256, Y + (cy − 128)·scaleY / 256), cx and cy
// read straight from the map at (X, Y) less the map point.
void runDisplacementMap(const DisplacementMapFilter& f, const KernelIO& io) {
    const Displacement displacement{
        f,
        io,
        f.mapBitmap && !f.mapBitmap->isDisposed() ? f.mapBitmap.get() : nullptr,
        static_cast<float>(std::clamp(finiteOr(f.scaleX, 0), -65536.0, 65536.0) / 256.0),
        static_cast<float>(std::clamp(finiteOr(f.scaleY, 0), -65536.0, 65536.0) / 256.0),
        MapChannel(f.componentX),
        MapChannel(f.componentY),
        premultiply(
            (f.color & 0xFFFFFFu) |
            (static_cast<std::uint32_t>(std::clamp(finiteOr(f.alpha, 0), 0.0, 1.0) * 255.0 + 0.5) << 24))};
    parallelFor(
        0, io.out.height(),
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                displacement.row(y);
        },
        8);
}

} // namespace rt::filters
