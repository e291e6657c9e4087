/*
 * Renders a transformed PixelBuffer over a solid backdrop, either band by band into a reused
 * buffer or straight into a destination of the same size. Both routes end in produce(), which
 * gives row ranges to parallelFor, blends the runs the sampler reports and fills everything else
 * with the backdrop. The pointer band() returns lasts only until the next call, which rewrites or
 * reallocates band_.
 */
#include "runtime/pixels/ScaledRows.h"

#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/Compositing.h"

#include <algorithm>

namespace rt {
namespace {

constexpr int kBandRows = 128;
constexpr int kRowsPerTask = 8;
constexpr int kMaxSide = 1 << 15;

} // namespace

ScaledRows::ScaledRows(const PixelBuffer& source, const QTransform& matrix, int width, int height,
                       Argb backdrop, bool smoothing)
    : ScaledRows(source, matrix, QRect(0, 0, width, height), backdrop, smoothing) {}

// sampler_ is built from origin_, width_ and height_, so the class must declare those before it.
// An empty area becomes 1 pixel wide and high.
ScaledRows::ScaledRows(const PixelBuffer& source, const QTransform& matrix, QRect area, Argb backdrop,
                       bool smoothing)
    : origin_(area.topLeft()), width_(std::clamp(area.width(), 1, kMaxSide)),
      height_(std::clamp(area.height(), 1, kMaxSide)), backdrop_(premultiply(backdrop)),
      sampler_(source, matrix, smoothing, QRect(origin_, QSize(width_, height_))) {}

int ScaledRows::bandHeight() const {
    return std::min(kBandRows, height_);
}

RowBand ScaledRows::band(int first, int count) {
    // `first` must not exceed height_, or the clamp bounds cross. With 300 rows, band(256, 128)
    // produces 44.
    count = std::clamp(count, 0, height_ - first);
    band_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(std::max(count, 1)));
    produce(first, first + count, band_.data(), width_);
    return {band_.data(), width_};
}

void ScaledRows::writeInto(PixelBuffer& dest) const {
    if (dest.isDisposed() || dest.width() != width_ || dest.height() != height_) return;
    produce(0, height_, dest.row(0), dest.stridePixels());
    dest.touch();
}

void ScaledRows::produce(int first, int last, std::uint32_t* firstRow, int stride) const {
    auto rowAt = [&](int y) { return firstRow + static_cast<std::ptrdiff_t>(y - first) * stride; };
    parallelFor(
        first, last,
        [&](int y0, int y1) {
            int filledTo = y0; // rows before this one are written
            auto fillRows = [&](int upTo) {
                for (; filledTo < upTo; ++filledTo)
                    std::fill_n(rowAt(filledTo), width_, backdrop_);
            };
            // Relies on ascending rows with one run each: a second run on a row would have the
            // first overwritten by backdrop.
            sampler_.sampleRows(y0 + origin_.y(), y1 + origin_.y(),
                                [&](int y, int x, const std::uint32_t* pixels, int n) {
                                    // The sampler works in area coordinates: with origin y 100,
                                    // its row 103 is output row 3.
                                    y -= origin_.y();
                                    x -= origin_.x();
                                    fillRows(y);
                                    std::uint32_t* out = rowAt(y);
                                    std::fill_n(out, x, backdrop_);
                                    for (int i = 0; i < n; ++i)
                                        out[x + i] = sourceOver(backdrop_, pixels[i]);
                                    std::fill(out + x + n, out + width_, backdrop_);
                                    filledTo = y + 1;
                                });
            // Covers rows after the last run, or the whole range if there was none.
            fillRows(y1);
        },
        kRowsPerTask);
}

} // namespace rt
