#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelFloat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rt::filters {

void runColorMatrix(const ColorMatrixFilter& f, const KernelIO& io) {
    auto m = [&](int i) {
        const double v = f.matrix[static_cast<std::size_t>(i)];
        return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    };
    // Column c of the matrix as a vector over the result lanes B, G, R, A (matrix rows 2, 1, 0, 3).
    auto column = [&](int c) { return Float4{m(10 + c), m(5 + c), m(c), m(15 + c)}; };
    const Float4 fromR = column(0), fromG = column(1), fromB = column(2), fromA = column(3),
                 offset = column(4);
    // 255 / a, to turn premultiplied channels back into straight ones.
    std::array<float, 256> straight{};
    for (int a = 1; a < 256; ++a)
        straight[a] = 255.0f / static_cast<float>(a);
    const int w = io.out.width();
    const QRect area = io.area;
    parallelFor(
        0, io.out.height(),
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* d = io.resultRow(y);
                const int sy = io.out.top() + y;
                const bool rowInside = sy >= area.top() && sy <= area.bottom();
                const std::uint32_t* s = rowInside ? io.source.row(sy) : nullptr;
                for (int x = 0; x < w; ++x) {
                    const int sx = io.out.left() + x;
                    const std::uint32_t p = s && sx >= area.left() && sx <= area.right() ? s[sx] : 0u;
                    const float k = straight[p >> 24];
                    const Float4 v = clamp4(toFloat4(p) * Float4{k, k, k, 1.0f}, 0.0f, 255.0f);
                    d[x] = packStraight(clamp4(
                        fromR * v[2] + fromG * v[1] + fromB * v[0] + fromA * v[3] + offset, 0.0f, 255.0f));
                }
            }
        },
        8);
}

} // namespace rt::filters
