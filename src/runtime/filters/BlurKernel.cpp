/*
 * Blurs the four channels of the source area into the output rectangle. The first callback unpacks
 * source pixels into floats for the passes, and the second packs the blurred floats into the
 * result rows.
 */
#include "runtime/filters/BoxBlur.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/pixels/PixelFloatRows.h"

#include <algorithm>

namespace rt::filters {

void runBlur(const BlurFilter& f, const KernelIO& io) {
    const BlurBoxes boxes = blurBoxes(f.blurX, f.blurY, f.quality);
    const QRect a = io.area;
    boxBlur(
        io.out.width(), io.out.height(), 4, boxes,
        [&](int x0, int cols, int y, float* row) {
            // Blur column x is source column io.out.left() + x; outside the area is transparent.
            const int sy = io.out.top() + y;
            const int left = io.out.left() + x0;
            // Source columns [first, last) are the part of this piece inside the area. With area
            // columns 10 to 19 and 10 columns from 5, first is 10 and last is 15: five zero
            // pixels, then five read. A piece wholly to one side gives first == last.
            const int first = std::clamp(a.left(), left, left + cols);
            const int last = std::clamp(a.right() + 1, first, left + cols);
            if (sy < a.top() || sy > a.bottom() || first == last) {
                std::fill_n(row, static_cast<std::size_t>(cols) * 4, 0.0f);
                return;
            }
            std::fill_n(row, static_cast<std::size_t>(first - left) * 4, 0.0f);
            std::fill_n(row + static_cast<std::size_t>(last - left) * 4,
                        static_cast<std::size_t>(left + cols - last) * 4, 0.0f);
            const std::uint32_t* s = io.source.row(sy);
            // The check keeps the row asked for ahead inside the area.
            if (sy + kBlurPrefetchRows <= a.bottom())
                prefetchBytes<false>(io.source.row(sy + kBlurPrefetchRows) + first,
                                     static_cast<std::size_t>(last - first) * 4);
            unpackPixelRow(s + first, row + static_cast<std::ptrdiff_t>(first - left) * 4, last - first);
        },
        [&](int x0, int cols, int y, const float* v) {
            if (y + kBlurPrefetchRows < io.out.height())
                prefetchBytes<true>(io.resultRow(y + kBlurPrefetchRows) + x0,
                                    static_cast<std::size_t>(cols) * 4);
            packPixelRow(v, io.resultRow(y) + x0, cols);
        });
}

} // namespace rt::filters
