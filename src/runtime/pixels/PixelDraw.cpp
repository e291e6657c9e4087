/*
 * Composites one pixel buffer onto another through a matrix, taking the first of three routes that
 * fits. A whole-pixel shift passes source rows straight to compositeRow, a matrix that AxisSampler
 * handles gets its rows from that class, and the remaining matrices are inverted and sampled pixel
 * by pixel into a scratch line. Each route limits itself to the target area, then shares its rows
 * out through parallelFor.
 */
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/AreaReduce.h"
#include "runtime/pixels/AxisSampler.h"
#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/DrawGeometry.h"
#include "runtime/pixels/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rt {
namespace {

using namespace draw_geometry;

constexpr int kRowsPerBand = 8;

} // namespace

void PixelBuffer::draw(const PixelBuffer& source, const QTransform& matrix, double alpha, BlendMode mode,
                       std::optional<QRect> clip, bool smoothing) {
    if (!data_ || source.isDisposed() || !std::isfinite(alpha)) return;
    // Bands write some rows while others are still being read, so drawing a buffer onto itself
    // needs a snapshot. The inner call sees a different address and does not recurse again.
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
    // The range test guards the casts, since converting a double outside the range of int is
    // undefined. A shift of 2.5 fails the rounding test and is left to the routes below.
    if (matrix.type() <= QTransform::TxTranslate && dx == std::round(dx) && dy == std::round(dy) &&
        std::fabs(dx) < kMaxCoord && std::fabs(dy) < kMaxCoord) {
        const QPoint offset(static_cast<int>(dx), static_cast<int>(dy));
        const QRect target = source.rect().translated(offset).intersected(area);
        if (target.isEmpty()) return;
        parallelFor(
            target.top(), target.bottom() + 1,
            [&](int y0, int y1) {
                // With an offset of (5, 3) and a clip starting at x = 8, target row 3 reads source
                // row 0 from column 3.
                for (int y = y0; y < y1; ++y)
                    compositeRow(mode, row(y) + target.left(),
                                 source.row(y - offset.y()) + target.left() - offset.x(), target.width(), a);
            },
            kRowsPerBand);
        // Bumped here rather than inside the bands: generation_ is a plain integer, so increments
        // from several threads would race.
        ++generation_;
        return;
    }

    if (AxisSampler::handles(matrix)) {
        const AxisSampler sampler(source, matrix, smoothing, area);
        const QRect bounds = sampler.bounds();
        if (bounds.isEmpty()) return;
        parallelFor(
            bounds.top(), bounds.bottom() + 1,
            [&](int y0, int y1) {
                sampler.sampleRows(y0, y1, [&](int y, int x, const std::uint32_t* pixels, int n) {
                    compositeRow(mode, row(y) + x, pixels, n, a);
                });
            },
            kRowsPerBand);
        ++generation_;
        return;
    }

    const QRect bounds = drawnBounds(matrix, source.rect(), area);
    if (bounds.isEmpty()) return;

    // Shrinking by more than 2 first averages whole blocks, so bilinear never skips source pixels.
    const PixelBuffer* src = &source;
    Ptr reduced;
    int kx = 1;
    int ky = 1;
    if (smoothing) {
        reductionBlocks(source, matrix, kx, ky);
        if (kx > 1 || ky > 1) {
            reduced = areaReduce(source, kx, ky);
            src = reduced.get();
        }
    }

    const QTransform inv = matrix.inverted();
    // u and v are in units of the full source, so clipping uses its size; rw and rh bound the
    // indices into the buffer actually read, which may be the reduced one.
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
                // The half step is taken back out, so clipSpan gets the intercept at X = 0 instead
                // of at the centre of pixel 0.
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
                        p = src->row(nearestIndex(v, rh))[nearestIndex(u, rw)];
                    } else {
                        // Dividing by kx turns a source position into block units, and the half
                        // moves from block edges to centres. With kx = 3, u = 4.5 is the middle of
                        // source pixels 3 to 5 and gives 1.0, exactly block 1.
                        const Tap tx = bilinearTap(u / kx - 0.5, rw);
                        const Tap ty = bilinearTap(v / ky - 0.5, rh);
                        const std::uint32_t* r0 = src->row(ty.first);
                        const std::uint32_t* r1 = src->row(ty.second);
                        p = lerpPixel(lerpPixel(r0[tx.first], r0[tx.second], tx.weight),
                                      lerpPixel(r1[tx.first], r1[tx.second], tx.weight), ty.weight);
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
