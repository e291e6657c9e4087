/*
 * Shrinks a bitmap by averaging blocks of pixels, and chooses the block sizes for a given
 * transform. Output rows are split into parallel bands; each band has its own column sums and
 * writes its own rows, so the bands share no mutable data.
 */
#include "runtime/pixels/AreaReduce.h"

#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

PixelBuffer::Ptr areaReduce(const PixelBuffer& src, int kx, int ky) {
    // Rounds up so leftover pixels get a block: width 10 with kx 4 gives 3 columns, the last
    // holding 2 pixels.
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
                    // Counts the pixels really summed, so edge blocks are not darkened by absent
                    // ones.
                    const std::uint32_t count = static_cast<std::uint32_t>(
                        (std::min(src.width(), (ox + 1) * kx) - ox * kx) * (sy1 - sy0));
                    const std::uint32_t* acc = &sums[static_cast<std::size_t>(ox) * 4];
                    // Half the count is added to round to nearest. A full block of 255s still
                    // gives 255, so no channel spills into the next.
                    auto avg = [&](int c) { return (acc[c] + count / 2) / count; };
                    d[ox] = avg(0) | (avg(1) << 8) | (avg(2) << 16) | (avg(3) << 24);
                }
            }
        },
        4);
    return out;
}

void reductionBlocks(const PixelBuffer& source, const QTransform& matrix, int& kx, int& ky) {
    // The length of a source unit step after the transform, so rotation does not affect the scale
    // found.
    const double sx = std::hypot(matrix.m11(), matrix.m12());
    const double sy = std::hypot(matrix.m21(), matrix.m22());
    // A scale of 0.3 gives blocks of 3, while exactly 0.5 stays at 1.
    kx = sx < 0.5 ? std::clamp(static_cast<int>(1.0 / sx), 1, source.width()) : 1;
    ky = sy < 0.5 ? std::clamp(static_cast<int>(1.0 / sy), 1, source.height()) : 1;
}

} // namespace rt
