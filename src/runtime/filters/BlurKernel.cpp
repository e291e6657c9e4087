#include "runtime/filters/BoxBlur.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"

#include <vector>

namespace rt::filters {

void runBlur(const BlurFilter& f, const KernelIO& io) {
    const BlurSpec spec = blurSpec(f.blurX, f.blurY, f.quality);
    const int w = io.out.width();
    const int h = io.out.height();
    std::vector<float> px(static_cast<std::size_t>(w) * h * 4);
    parallelFor(
        0, h,
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                float* d = px.data() + static_cast<std::size_t>(y) * w * 4;
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t p = sourceAt(io, io.out.left() + x, io.out.top() + y);
                    d[4 * x + 0] = static_cast<float>(p & 0xFF);
                    d[4 * x + 1] = static_cast<float>((p >> 8) & 0xFF);
                    d[4 * x + 2] = static_cast<float>((p >> 16) & 0xFF);
                    d[4 * x + 3] = static_cast<float>(p >> 24);
                }
            }
        },
        8);
    boxBlur(px.data(), w, h, 4, spec);
    parallelFor(
        0, h,
        [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const float* s = px.data() + static_cast<std::size_t>(y) * w * 4;
                std::uint32_t* d = io.result + static_cast<std::size_t>(y) * w;
                for (int x = 0; x < w; ++x) {
                    const float a = std::clamp(s[4 * x + 3], 0.0f, 255.0f);
                    auto c = [&](int i) {
                        return static_cast<std::uint32_t>(std::clamp(s[4 * x + i], 0.0f, a) + 0.5f);
                    };
                    d[x] = c(0) | (c(1) << 8) | (c(2) << 16) | (static_cast<std::uint32_t>(a + 0.5f) << 24);
                }
            }
        },
        8);
}

} // namespace rt::filters
