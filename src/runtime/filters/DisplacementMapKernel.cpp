/*
 * Moves pixels by amounts read from a second bitmap. For each output pixel the source pixel is
 * written first as the fallback; where the map covers the position, two of its channels give an
 * offset, and the displaced point is sampled bilinearly. Points that land outside the source area
 * are handled by the filter's mode. Output rows run in parallel and share read-only settings
 * prepared beforehand.
 */
#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelFloat.h"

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

} // namespace

// Shows at (X, Y) the source at (X + (cx − 128)·scaleX / 256, Y + (cy − 128)·scaleY / 256), cx and cy
// read straight from the map at (X, Y) less the map point.
void runDisplacementMap(const DisplacementMapFilter& f, const KernelIO& io) {
    const int w = io.out.width();
    const PixelBuffer* map = f.mapBitmap && !f.mapBitmap->isDisposed() ? f.mapBitmap.get() : nullptr;
    // The division by 256 is done once here: scaleX = 64 becomes 0.25, and a channel of 192 then
    // moves the sample (192 − 128) · 0.25 = 16 pixels. The limits keep an offset within 32768
    // pixels, so huge scales cannot overflow the integer conversion below.
    const float scaleX = static_cast<float>(std::clamp(finiteOr(f.scaleX, 0), -65536.0, 65536.0) / 256.0);
    const float scaleY = static_cast<float>(std::clamp(finiteOr(f.scaleY, 0), -65536.0, 65536.0) / 256.0);
    const MapChannel channelX(f.componentX);
    const MapChannel channelY(f.componentY);
    // The top byte of f.color is dropped and f.alpha takes its place, rounded: 0.5 becomes 128.
    // Premultiplied once, since it is written straight into the output.
    const std::uint32_t substitute = premultiply(
        (f.color & 0xFFFFFFu) |
        (static_cast<std::uint32_t>(std::clamp(finiteOr(f.alpha, 0), 0.0, 1.0) * 255.0 + 0.5) << 24));
    const QRect a = io.area;
    parallelFor(
        0, io.out.height(),
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* d = io.resultRow(y);
                const int Y = io.out.top() + y;
                for (int x = 0; x < w; ++x) {
                    const int X = io.out.left() + x;
                    const std::uint32_t self = sourceAt(io, X, Y);
                    // Stands unless a case below overwrites it: with no map, an empty area, a
                    // position off the map, or Ignore mode.
                    d[x] = self;
                    if (!map || a.isEmpty()) continue;
                    // The map is laid from the output's top left corner, shifted by the map point:
                    // with a map point x of 3, output column 10 reads map column 7.
                    const int mx = X - io.out.left() - f.mapPoint.x();
                    const int my = Y - io.out.top() - f.mapPoint.y();
                    if (mx < 0 || my < 0 || mx >= map->width() || my >= map->height()) continue;
                    const std::uint32_t m = map->row(my)[mx];
                    const float sx = X + (channelX(m) - 128.0f) * scaleX;
                    const float sy = Y + (channelY(m) - 128.0f) * scaleY;
                    const bool inside =
                        sx >= a.left() && sx <= a.right() && sy >= a.top() && sy <= a.bottom();
                    const float fx = std::floor(sx);
                    const float fy = std::floor(sy);
                    const float tx = sx - fx;
                    const float ty = sy - fy;
                    const int ix = static_cast<int>(fx);
                    const int iy = static_cast<int>(fy);
                    // Points inside are sampled the same way in every mode, so they borrow the
                    // Clamp case; f.mode decides for the others.
                    switch (inside ? DisplacementMode::Clamp : f.mode) {
                    case DisplacementMode::Ignore:
                        break;
                    case DisplacementMode::Color:
                        d[x] = substitute;
                        break;
                    case DisplacementMode::Clamp: {
                        // Inside, this matters on the last column: at sx = right the second corner
                        // would be one too far, and its weight is 0. Outside, both corners fall on
                        // the same edge pixel, so the edge repeats.
                        const int x0 = std::clamp(ix, a.left(), a.right());
                        const int x1 = std::clamp(ix + 1, a.left(), a.right());
                        const int y0s = std::clamp(iy, a.top(), a.bottom());
                        const int y1s = std::clamp(iy + 1, a.top(), a.bottom());
                        d[x] = bilinear(io.source, x0, x1, y0s, y1s, tx, ty);
                        break;
                    }
                    case DisplacementMode::Wrap: {
                        // Corners wrap separately, so a point between the last and the first
                        // column blends the two. The width is not 0 because empty areas were
                        // skipped above.
                        const int x0 = wrapIndex(ix, a.left(), a.width());
                        const int x1 = wrapIndex(ix + 1, a.left(), a.width());
                        const int y0s = wrapIndex(iy, a.top(), a.height());
                        const int y1s = wrapIndex(iy + 1, a.top(), a.height());
                        d[x] = bilinear(io.source, x0, x1, y0s, y1s, tx, ty);
                        break;
                    }
                    }
                }
            }
        },
        8);
}

} // namespace rt::filters
