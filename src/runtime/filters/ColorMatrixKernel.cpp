/*
 * Recolours the source through a matrix of four rows and five columns. The rows are built once,
 * then bands of output rows run in parallel, four pixels at a time: load, unpremultiply, apply the
 * four rows, store. Bands share the read-only matrix and write separate output rows. Pixels
 * outside the source area enter as transparent black, so an offset can still colour them.
 */
#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelFloat.h"

#include <algorithm>
#include <cmath>

namespace rt::filters {
namespace {

// One matrix row (r, g, b, a, offset) applied to four straight pixels; the order of the sum is fixed.
struct MatrixRow {
    Float4 r, g, b, a, offset; // each weight in every lane
    Float4 apply(const Pixels4& v) const {
        const Float4 sum = r * v.r + g * v.g + b * v.b + a * v.a + offset;
        // A weight of 2 on a channel of 200 sums to 400 and is held at 255.
        return min4(max4(sum, Float4{0, 0, 0, 0}), Float4{255.0f, 255.0f, 255.0f, 255.0f});
    }
};

} // namespace

void runColorMatrix(const ColorMatrixFilter& f, const KernelIO& io) {
    // Entries that are not finite count as 0, so a single NaN cannot spoil a whole channel.
    auto m = [&](int i) {
        const double v = f.matrix[static_cast<std::size_t>(i)];
        return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    };
    auto all = [&](int i) {
        const float v = m(i);
        return Float4{v, v, v, v};
    };
    // Row r takes entries 5r to 5r + 4, so the alpha row reads 15 to 19.
    auto row = [&](int r) {
        return MatrixRow{all(5 * r), all(5 * r + 1), all(5 * r + 2), all(5 * r + 3), all(5 * r + 4)};
    };
    const MatrixRow toR = row(0), toG = row(1), toB = row(2), toA = row(3);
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
                // Output columns whose source lies inside the area.
                const int inBegin = s ? std::clamp(area.left() - io.out.left(), 0, w) : w;
                const int inEnd = s ? std::clamp(area.right() + 1 - io.out.left(), inBegin, w) : w;
                for (int x = 0; x < w; x += 4) {
                    std::uint32_t in[4];
                    const std::uint32_t* from = s ? s + io.out.left() + x : in;
                    // Without a source row inBegin is w, so this branch is taken and `from` is not
                    // read.
                    if (x < inBegin || x + 4 > inEnd) {
                        for (int i = 0; i < 4; ++i)
                            in[i] = x + i >= inBegin && x + i < inEnd ? from[i] : 0u;
                        from = in;
                    }
                    const Pixels4 v = straightOf4(loadPixels4(from));
                    const Pixels4 out{toB.apply(v), toG.apply(v), toR.apply(v), toA.apply(v)};
                    if (x + 4 <= w) {
                        storeStraight4(d + x, out);
                    } else {
                        // The store writes four pixels, which would run past the end of a row
                        // whose width is not a multiple of four.
                        std::uint32_t tail[4];
                        storeStraight4(tail, out);
                        std::copy_n(tail, w - x, d + x);
                    }
                }
            }
        },
        8);
}

} // namespace rt::filters
