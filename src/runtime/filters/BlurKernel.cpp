#include "runtime/filters/BoxBlur.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/pixels/PixelFloat.h"

#include <algorithm>

namespace rt::filters {

void runBlur(const BlurFilter& f, const KernelIO& io) {
    const BlurBoxes boxes = blurBoxes(f.blurX, f.blurY, f.quality);
    const int w = io.out.width();
    const QRect a = io.area;
    boxBlur(
        w, io.out.height(), 4, boxes,
        [&](int y, float* row) {
            const int sy = io.out.top() + y;
            if (sy < a.top() || sy > a.bottom()) {
                std::fill_n(row, static_cast<std::size_t>(w) * 4, 0.0f);
                return;
            }
            const int before = a.left() - io.out.left();
            const int after = io.out.right() - a.right();
            std::fill_n(row, static_cast<std::size_t>(before) * 4, 0.0f);
            std::fill_n(row + static_cast<std::size_t>(w - after) * 4, static_cast<std::size_t>(after) * 4,
                        0.0f);
            const std::uint32_t* s = io.source.row(sy);
            float* d = row + static_cast<std::ptrdiff_t>(before) * 4;
            for (int sx = a.left(); sx <= a.right(); ++sx, d += 4)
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
