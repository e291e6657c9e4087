#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rt {
namespace {

constexpr int kRowsPerBand = 8;
// Offsets beyond this cannot reach any buffer and would overflow int arithmetic.
constexpr double kMaxCoord = 1 << 24;

// Blends two premultiplied pixels, `w` of 256 towards `b`.
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// Averages kx × ky blocks (partial blocks at the far edges average what they hold).
PixelBuffer::Ptr areaReduce(const PixelBuffer& src, int kx, int ky) {
    const int w = (src.width() + kx - 1) / kx;
    const int h = (src.height() + ky - 1) / ky;
    auto out = PixelBuffer::create(w, h, kTransparent);
    parallelFor(
        0, h,
        [&](int y0, int y1) {
            std::vector<std::uint32_t> sums(static_cast<std::size_t>(w) * 4);
            for (int oy = y0; oy < y1; ++oy) {
                std::fill(sums.begin(), sums.end(), 0u);
                const int sy0 = oy * ky;
                const int sy1 = std::min(src.height(), sy0 + ky);
                for (int sy = sy0; sy < sy1; ++sy) {
                    const std::uint32_t* s = src.row(sy);
                    for (int sx = 0; sx < src.width(); ++sx) {
                        std::uint32_t* acc = &sums[static_cast<std::size_t>(sx / kx) * 4];
                        const std::uint32_t p = s[sx];
                        acc[0] += p & 0xFF;
                        acc[1] += (p >> 8) & 0xFF;
                        acc[2] += (p >> 16) & 0xFF;
                        acc[3] += p >> 24;
                    }
                }
                std::uint32_t* d = out->row(oy);
                for (int ox = 0; ox < w; ++ox) {
                    const std::uint32_t count = static_cast<std::uint32_t>(
                        (std::min(src.width(), (ox + 1) * kx) - ox * kx) * (sy1 - sy0));
                    const std::uint32_t* acc = &sums[static_cast<std::size_t>(ox) * 4];
                    auto avg = [&](int c) { return (acc[c] + count / 2) / count; };
                    d[ox] = avg(0) | (avg(1) << 8) | (avg(2) << 16) | (avg(3) << 24);
                }
            }
        },
        4);
    return out;
}

// The pixels x in [lo, hi) whose centres map to 0 <= a·(x + ½) + b < limit.
void clipSpan(double a, double b, double limit, double& lo, double& hi) {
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

} // namespace

void PixelBuffer::draw(const PixelBuffer& source, const QTransform& matrix, double alpha, BlendMode mode,
                       std::optional<QRect> clip, bool smoothing) {
    if (!data_ || source.isDisposed() || !std::isfinite(alpha)) return;
    if (&source == this) {
        const Ptr copy = clone();
        draw(*copy, matrix, alpha, mode, clip, smoothing);
        return;
    }
    const float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    QRect area = rect();
    if (clip) area = area.intersected(*clip);
    if (area.isEmpty() || !matrix.isInvertible()) return;

    const double dx = matrix.dx();
    const double dy = matrix.dy();
    if (matrix.type() <= QTransform::TxTranslate && dx == std::round(dx) && dy == std::round(dy) &&
        std::fabs(dx) < kMaxCoord && std::fabs(dy) < kMaxCoord) {
        const QPoint offset(static_cast<int>(dx), static_cast<int>(dy));
        const QRect target = source.rect().translated(offset).intersected(area);
        if (target.isEmpty()) return;
        parallelFor(
            target.top(), target.bottom() + 1,
            [&](int y0, int y1) {
                for (int y = y0; y < y1; ++y)
                    compositeRow(mode, row(y) + target.left(),
                                 source.row(y - offset.y()) + target.left() - offset.x(), target.width(), a);
            },
            kRowsPerBand);
        ++generation_;
        return;
    }

    const QRectF mapped = matrix.mapRect(QRectF(source.rect()));
    if (!(std::fabs(mapped.left()) < kMaxCoord && std::fabs(mapped.right()) < kMaxCoord &&
          std::fabs(mapped.top()) < kMaxCoord && std::fabs(mapped.bottom()) < kMaxCoord))
        return;
    const QRect bounds = mapped.toAlignedRect().intersected(area);
    if (bounds.isEmpty()) return;

    // Shrinking by more than 2 first averages whole blocks, so bilinear never skips source pixels.
    const PixelBuffer* src = &source;
    Ptr reduced;
    int kx = 1;
    int ky = 1;
    if (smoothing) {
        const double sx = std::hypot(matrix.m11(), matrix.m12());
        const double sy = std::hypot(matrix.m21(), matrix.m22());
        if (sx < 0.5) kx = std::clamp(static_cast<int>(1.0 / sx), 1, source.width());
        if (sy < 0.5) ky = std::clamp(static_cast<int>(1.0 / sy), 1, source.height());
        if (kx > 1 || ky > 1) {
            reduced = areaReduce(source, kx, ky);
            src = reduced.get();
        }
    }

    const QTransform inv = matrix.inverted();
    const double sw = source.width();
    const double sh = source.height();
    const int rw = src->width();
    const int rh = src->height();
    parallelFor(
        bounds.top(), bounds.bottom() + 1,
        [&](int y0, int y1) {
            std::vector<std::uint32_t> line(static_cast<std::size_t>(bounds.width()));
            for (int y = y0; y < y1; ++y) {
                const double Y = y + 0.5;
                // u = m11·X + m21·Y + dx over the row, and likewise v.
                const double ub = inv.m21() * Y + inv.dx() + 0.5 * inv.m11();
                const double vb = inv.m22() * Y + inv.dy() + 0.5 * inv.m12();
                double lo = bounds.left();
                double hi = bounds.right() + 1;
                clipSpan(inv.m11(), ub - 0.5 * inv.m11(), sw, lo, hi);
                clipSpan(inv.m12(), vb - 0.5 * inv.m12(), sh, lo, hi);
                if (hi <= lo) continue;
                const int xa = static_cast<int>(lo);
                const int xb = static_cast<int>(hi);
                for (int x = xa; x < xb; ++x) {
                    const double u = inv.m11() * x + ub;
                    const double v = inv.m12() * x + vb;
                    std::uint32_t p;
                    if (!smoothing) {
                        const int ix = std::clamp(static_cast<int>(std::floor(u)), 0, rw - 1);
                        const int iy = std::clamp(static_cast<int>(std::floor(v)), 0, rh - 1);
                        p = src->row(iy)[ix];
                    } else {
                        const double fx = u / kx - 0.5;
                        const double fy = v / ky - 0.5;
                        const double flx = std::floor(fx);
                        const double fly = std::floor(fy);
                        const auto wx = static_cast<std::uint32_t>((fx - flx) * 256.0);
                        const auto wy = static_cast<std::uint32_t>((fy - fly) * 256.0);
                        const int x0 = std::clamp(static_cast<int>(flx), 0, rw - 1);
                        const int x1 = std::clamp(static_cast<int>(flx) + 1, 0, rw - 1);
                        const int y0s = std::clamp(static_cast<int>(fly), 0, rh - 1);
                        const int y1s = std::clamp(static_cast<int>(fly) + 1, 0, rh - 1);
                        const std::uint32_t* r0 = src->row(y0s);
                        const std::uint32_t* r1 = src->row(y1s);
                        p = lerpPixel(lerpPixel(r0[x0], r0[x1], wx), lerpPixel(r1[x0], r1[x1], wx), wy);
                    }
                    line[static_cast<std::size_t>(x - xa)] = p;
                }
                compositeRow(mode, row(y) + xa, line.data(), xb - xa, a);
            }
        },
        kRowsPerBand);
    ++generation_;
}

} // namespace rt
