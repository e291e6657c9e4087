#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <array>

namespace rt::filters {

void runColorMatrix(const ColorMatrixFilter& f, const KernelIO& io) {
    std::array<float, 20> m{};
    for (std::size_t i = 0; i < m.size(); ++i) {
        const double v = f.matrix[i];
        m[i] = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    }
    // 255 / a, to turn premultiplied channels back into straight ones.
    std::array<float, 256> straight{};
    for (int a = 1; a < 256; ++a)
        straight[a] = 255.0f / static_cast<float>(a);
    const int w = io.out.width();
    parallelFor(
        0, io.out.height(),
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* d = io.result + static_cast<std::size_t>(y) * w;
                const int sy = io.out.top() + y;
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t p = sourceAt(io, io.out.left() + x, sy);
                    const std::uint32_t ai = p >> 24;
                    const float k = straight[ai];
                    const float r = std::min(255.0f, static_cast<float>((p >> 16) & 0xFF) * k);
                    const float g = std::min(255.0f, static_cast<float>((p >> 8) & 0xFF) * k);
                    const float b = std::min(255.0f, static_cast<float>(p & 0xFF) * k);
                    const float a = static_cast<float>(ai);
                    auto row = [&](int i) {
                        return std::clamp(m[i] * r + m[i + 1] * g + m[i + 2] * b + m[i + 3] * a + m[i + 4],
                                          0.0f, 255.0f);
                    };
                    const float oa = row(15);
                    const float s = oa / 255.0f;
                    auto q = [](float v) { return static_cast<std::uint32_t>(v + 0.5f); };
                    d[x] = (q(oa) << 24) | (q(row(0) * s) << 16) | (q(row(5) * s) << 8) | q(row(10) * s);
                }
            }
        },
        8);
}

} // namespace rt::filters
