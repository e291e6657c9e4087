#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelFloat.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <cmath>

namespace rt::filters {
namespace {

// Bilinear sample of premultiplied pixels at integer corner indices, each already inside the area.
std::uint32_t bilinear(const PixelBuffer& s, int x0, int x1, int y0, int y1, float tx, float ty) {
    const std::uint32_t* r0 = s.row(y0);
    const std::uint32_t* r1 = s.row(y1);
    // The weights add up to 1: tx = 0.25 and ty = 0.5 give 0.375 and 0.125 on each of the two
    // rows. Blending premultiplied values keeps transparent neighbours from bleeding colour.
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
        // Alpha is not premultiplied by itself, and at full alpha the stored channel is already
        // straight.
        if (shift == 24 || a == 255) return static_cast<float>(v);
        // Avoids dividing by zero. The result 0 is not neutral: it displaces by −128 times the
        // scale, as only 128 means no movement.
        if (a == 0) return 0.0f;
        // Adding a / 2 rounds to nearest: v = 64 at a = 128 gives 16384 / 128 = 128. The cap
        // covers a channel greater than its alpha.
        return static_cast<float>(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
    }
};

// Needs n > 0. In C++ the remainder of a negative number is not positive, hence the second step: i
// = 9 with lo = 10 and n = 5 gives −1, then 4, and returns 14.
int wrapIndex(int i, int lo, int n) {
    return lo + ((i - lo) % n + n) % n;
}

struct Displacement;
void movedSpan(const Displacement& dm, int left, int Y, int x0, int x1, const std::uint32_t* m, int mapLeft,
               std::uint32_t* d);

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
        movedSpan(*this, left, Y, x0, x1, m, f.mapPoint.x(), d);
    }
};

using Float8 = float __attribute__((vector_size(32)));
using Int32x8 = std::int32_t __attribute__((vector_size(32)));
using UInt32x8 = std::uint32_t __attribute__((vector_size(32)));

// Rounds 0..255 to the nearest whole number, ties to even, as the pixel packing does.
inline __attribute__((always_inline)) Float8 rounded(Float8 v) {
    return (v + 8388608.0f) - 8388608.0f;
}

inline __attribute__((always_inline)) Float8 channelOf(UInt32x8 p, int shift) {
    return __builtin_convertvector(reinterpret_cast<Int32x8>((p >> shift) & 0xFFu), Float8);
}

// Whether every lane of a comparison result is true.
inline __attribute__((always_inline)) bool allSet(Int32x8 lanes) {
    std::uint64_t q[4];
    __builtin_memcpy(q, &lanes, sizeof q);
    return (q[0] & q[1] & q[2] & q[3]) == ~std::uint64_t{0};
}

// The source area's edges, read once for every group of eight.
struct Edges {
    float left, right, top, bottom;
    int lastColumn, lastRow;
    const std::uint32_t* bits;
    int stride;
};

// Eight neighbouring pixels at once when all eight sources lie inside the area, lane for lane the same
// arithmetic as `moved`; false (nothing written) otherwise. Forced inline, so that each build of movedSpan
// has it in its own instruction set.
inline __attribute__((always_inline)) bool moved8(const Displacement& dm, const Edges& e, int X, int Y,
                                                  const std::uint32_t* m, std::uint32_t* d) {
    UInt32x8 mv;
    __builtin_memcpy(&mv, m, sizeof mv);
    Float8 cx, cy;
    if (allSet(reinterpret_cast<Int32x8>((mv >> 24) == 255u))) {
        cx = channelOf(mv, dm.channelX.shift);
        cy = channelOf(mv, dm.channelY.shift);
    } else {
        for (int i = 0; i < 8; ++i) {
            cx[i] = dm.channelX(m[i]);
            cy[i] = dm.channelY(m[i]);
        }
    }
    const Float8 column = __builtin_convertvector(Int32x8{0, 1, 2, 3, 4, 5, 6, 7} + X, Float8);
    const Float8 sx = column + (cx - 128.0f) * dm.scaleX;
    const Float8 sy = float(Y) + (cy - 128.0f) * dm.scaleY;
    if (!allSet((sx >= e.left) & (sx <= e.right) & (sy >= e.top) & (sy <= e.bottom))) return false;
    // Truncation is the floor for sources at or right of zero, and one more for those left of it.
    const Int32x8 tix = __builtin_convertvector(sx, Int32x8);
    const Int32x8 tiy = __builtin_convertvector(sy, Int32x8);
    const Int32x8 ix = tix + (__builtin_convertvector(tix, Float8) > sx);
    const Int32x8 iy = tiy + (__builtin_convertvector(tiy, Float8) > sy);
    const Float8 tx = sx - __builtin_convertvector(ix, Float8);
    const Float8 ty = sy - __builtin_convertvector(iy, Float8);
    // The right and lower neighbours, held at the area's last column and row.
    const Int32x8 i00 = iy * e.stride + ix;
    const Int32x8 i10 = i00 + (ix < e.lastColumn ? 1 : 0);
    const Int32x8 down = iy < e.lastRow ? e.stride : 0;
    const Int32x8 i01 = i00 + down;
    const Int32x8 i11 = i10 + down;
    UInt32x8 c00, c10, c01, c11;
    for (int i = 0; i < 8; ++i) {
        c00[i] = e.bits[i00[i]];
        c10[i] = e.bits[i10[i]];
        c01[i] = e.bits[i01[i]];
        c11[i] = e.bits[i11[i]];
    }
    const Float8 w00 = (1.0f - tx) * (1.0f - ty), w10 = tx * (1.0f - ty), w01 = (1.0f - tx) * ty,
                 w11 = tx * ty;
    const auto mix = [&](int shift) {
        return channelOf(c00, shift) * w00 + channelOf(c10, shift) * w10 + channelOf(c01, shift) * w01 +
               channelOf(c11, shift) * w11;
    };
    // Alpha within 0..255 and each colour within alpha, as packPixel leaves them.
    const Float8 zero{};
    Float8 al = mix(24);
    al = al < zero ? zero : al;
    al = al > 255.0f ? zero + 255.0f : al;
    const auto colour = [&](int shift) {
        Float8 c = mix(shift);
        c = c < zero ? zero : c;
        c = c > al ? al : c;
        return __builtin_convertvector(rounded(c), UInt32x8);
    };
    const UInt32x8 out =
        colour(0) | colour(8) << 8 | colour(16) << 16 | __builtin_convertvector(rounded(al), UInt32x8) << 24;
    __builtin_memcpy(d, &out, sizeof out);
    return true;
}

// Columns x0..x1 of a result row over the map row `m`, whose first pixel lies under column `mapLeft`.
LUMIVEX_WIDE_CLONES
void movedSpan(const Displacement& dm, int left, int Y, int x0, int x1, const std::uint32_t* m, int mapLeft,
               std::uint32_t* d) {
    const QRect& a = dm.io.area;
    const Edges e{float(a.left()), float(a.right()), float(a.top()),      float(a.bottom()),
                  a.right(),       a.bottom(),       dm.io.source.bits(), dm.io.source.stridePixels()};
    int x = x0;
    for (; x + 8 <= x1; x += 8)
        if (!moved8(dm, e, left + x, Y, m + (x - mapLeft), d + x))
            for (int i = x; i < x + 8; ++i)
                d[i] = dm.moved(left + i, Y, m[i - mapLeft], d[i]);
    for (; x < x1; ++x)
        d[x] = dm.moved(left + x, Y, m[x - mapLeft], d[x]);
}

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
