/*
 * Samples a scaled and translated bitmap row by row, splitting the work into a horizontal and a
 * vertical pass. The constructor picks the source, reduced first for strong smoothed shrinking,
 * and tabulates the source columns for each covered destination column. sampleRows then finds the
 * source rows for each destination row, filters them through those tables, blends the pair and
 * passes the run to the sink. Sampling changes no member, as its row cache is local to the call.
 */
#include "runtime/pixels/AxisSampler.h"

#include "runtime/pixels/AreaReduce.h"
#include "runtime/pixels/DrawGeometry.h"

#include <algorithm>
#include <cmath>

namespace rt {

using namespace draw_geometry;

bool AxisSampler::handles(const QTransform& matrix) {
    return matrix.m12() == 0 && matrix.m21() == 0 && matrix.m13() == 0 && matrix.m23() == 0 &&
           matrix.m33() == 1;
}

AxisSampler::AxisSampler(const PixelBuffer& source, const QTransform& matrix, bool smoothing, QRect area)
    : src_(&source), smoothing_(smoothing) {
    // Every early return leaves `bounds_` empty, which sampleRows takes as nothing to draw.
    if (source.isDisposed() || !matrix.isInvertible() || area.isEmpty()) return;
    const QRect bounds = drawnBounds(matrix, source.rect(), area);
    if (bounds.isEmpty()) return;

    if (smoothing) {
        reductionBlocks(source, matrix, kx_, ky_);
        if (kx_ > 1 || ky_ > 1) {
            // `reduced_` owns the smaller copy that `src_` now points to; otherwise `src_` refers
            // to the caller's buffer, which must outlive the sampler.
            reduced_ = areaReduce(source, kx_, ky_);
            src_ = reduced_.get();
        }
    }
    inverse_ = matrix.inverted();
    // Coverage is tested against the unreduced height, since the inverse matrix maps to original
    // source coordinates.
    sourceHeight_ = source.height();

    // The same column arithmetic as any other draw, done once for all rows.
    const QTransform& inv = inverse_;
    // The half steps aim at pixel centres: at a scale of 2 with no offset, `inv.m11()` is 0.5,
    // `ub` is 0.25, and column 3 maps to u = 1.75.
    const double ub = inv.m21() * 0.5 + inv.dx() + 0.5 * inv.m11();
    double lo = bounds.left();
    double hi = bounds.right() + 1;
    clipSpan(inv.m11(), ub - 0.5 * inv.m11(), source.width(), lo, hi);
    if (hi <= lo) return;
    xa_ = static_cast<int>(lo);
    xb_ = static_cast<int>(hi);
    bounds_ = bounds;
    const int n = xb_ - xa_;
    first_.resize(static_cast<std::size_t>(n));
    if (smoothing_) {
        second_.resize(static_cast<std::size_t>(n));
        weight_.resize(static_cast<std::size_t>(n));
    }
    for (int i = 0; i < n; ++i) {
        const double u = inv.m11() * (xa_ + i) + ub;
        if (smoothing_) {
            // Converts to reduced columns measured from their centres: with kx 2, u = 5 gives 2.0,
            // the exact centre of the block covering source columns 4 and 5.
            const Tap t = bilinearTap(u / kx_ - 0.5, src_->width());
            first_[static_cast<std::size_t>(i)] = t.first;
            second_[static_cast<std::size_t>(i)] = t.second;
            weight_[static_cast<std::size_t>(i)] = t.weight;
        } else {
            first_[static_cast<std::size_t>(i)] = nearestIndex(u, src_->width());
        }
    }
}

AxisSampler::RowTap AxisSampler::rowTap(int y) const {
    const QTransform& inv = inverse_;
    const double vb = inv.m22() * (y + 0.5) + inv.dy() + 0.5 * inv.m12();
    // A one-unit span turns the clipping helper into a yes-or-no test for this row; an emptied
    // span returns the default tap, whose -1 means not covered.
    double lo = 0;
    double hi = 1;
    clipSpan(inv.m12(), vb - 0.5 * inv.m12(), sourceHeight_, lo, hi);
    if (hi <= lo) return {};
    if (!smoothing_) {
        const int i = nearestIndex(vb, src_->height());
        return {i, i, 0};
    }
    const Tap t = bilinearTap(vb / ky_ - 0.5, src_->height());
    return {t.first, t.second, t.weight};
}

void AxisSampler::filterRow(int sourceRow, std::uint32_t* out) const {
    const std::uint32_t* s = src_->row(sourceRow);
    const int n = xb_ - xa_;
    const int* first = first_.data();
    if (!smoothing_) {
        for (int i = 0; i < n; ++i)
            out[i] = s[first[i]];
        return;
    }
    const int* second = second_.data();
    const std::uint32_t* weight = weight_.data();
    for (int i = 0; i < n; ++i)
        out[i] = weight[i] == 0 ? s[first[i]] : lerpPixel(s[first[i]], s[second[i]], weight[i]);
}

void AxisSampler::sampleRows(int first, int last, const Sink& sink) const {
    if (bounds_.isEmpty()) return;
    first = std::max(first, bounds_.top());
    last = std::min(last, bounds_.bottom() + 1);
    const int n = xb_ - xa_;
    // Two filtered source rows, each tagged with the row it holds, and the blended result.
    std::vector<std::uint32_t> lines(static_cast<std::size_t>(n) * 3);
    std::uint32_t* held[2] = {lines.data(), lines.data() + n};
    int heldRow[2] = {-1, -1};
    std::uint32_t* out = lines.data() + 2 * static_cast<std::ptrdiff_t>(n);
    // Returns a filtered row, reusing a slot that already holds it and otherwise overwriting the
    // one not holding `keep`. Going from rows 4 and 5 to rows 5 and 6, row 5 is found in place and
    // row 6 replaces row 4.
    auto filtered = [&](int sourceRow, int keep) -> const std::uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (heldRow[k] == sourceRow) return held[k];
        const int k = heldRow[0] == keep ? 1 : 0;
        filterRow(sourceRow, held[k]);
        heldRow[k] = sourceRow;
        return held[k];
    };
    for (int y = first; y < last; ++y) {
        const RowTap t = rowTap(y);
        if (t.first < 0) continue;
        const std::uint32_t* top = filtered(t.first, -1);
        // A zero weight or a repeated edge row blends to the first row exactly.
        if (t.weight == 0 || t.second == t.first) {
            // The sink gets a pointer into the cache, whose contents may be overwritten by a later
            // row, so it must use the pixels during the call.
            sink(y, xa_, top, n);
            continue;
        }
        // Naming the first row as the one to keep stops this call from overwriting the pixels
        // `top` points to.
        const std::uint32_t* bottom = filtered(t.second, t.first);
        for (int i = 0; i < n; ++i)
            out[i] = lerpPixel(top[i], bottom[i], t.weight);
        sink(y, xa_, out, n);
    }
}

} // namespace rt
