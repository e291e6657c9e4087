#include "runtime/filters/BoxBlur.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/pixels/PixelFloat.h"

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
            float* d = row + static_cast<std::ptrdiff_t>(first - left) * 4;
            for (int sx = first; sx < last; ++sx, d += 4)
                unpackPixel(s[sx], d);
        },
        [&](int x0, int cols, int y, const float* v) {
            std::uint32_t* d = io.resultRow(y) + x0;
            int x = 0;
            for (; x + 4 <= cols; x += 4)
                storePixels4(d + x, pixels4FromFloats(v + 4 * x));
            for (; x < cols; ++x)
                d[x] = packPixel(v + 4 * x);
        });
}

} // namespace rt::filters
