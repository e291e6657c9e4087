#include "runtime/filters/BoxBlur.h"

#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace rt::filters {
namespace {

// Columns gathered per vertical band: wide enough to vectorise, small enough to stay in cache.
constexpr int kBandColumns = 32;

} // namespace

void boxPass(const float* in, float* out, int n, int len, double width) {
    const double radius = (width - 1) / 2;
    const int inner = static_cast<int>(std::floor(radius));
    const float edge = static_cast<float>(radius - inner);
    const float scale = static_cast<float>(1.0 / width);
    std::vector<float> sums(static_cast<std::size_t>(len), 0.0f);
    float* s = sums.data();
    // The running sum holds the window [i − inner, i + inner]; the end taps are added per output.
    for (int k = 0; k <= std::min(inner, n - 1); ++k) {
        const float* v = in + static_cast<std::ptrdiff_t>(k) * len;
        for (int j = 0; j < len; ++j)
            s[j] += v[j];
    }
    for (int i = 0; i < n; ++i) {
        const int lo = i - inner - 1;
        const int hi = i + inner + 1;
        const float* vlo = lo >= 0 ? in + static_cast<std::ptrdiff_t>(lo) * len : nullptr;
        const float* vhi = hi < n ? in + static_cast<std::ptrdiff_t>(hi) * len : nullptr;
        float* o = out + static_cast<std::ptrdiff_t>(i) * len;
        if (edge > 0) {
            for (int j = 0; j < len; ++j)
                o[j] = (s[j] + edge * ((vlo ? vlo[j] : 0.0f) + (vhi ? vhi[j] : 0.0f))) * scale;
        } else {
            for (int j = 0; j < len; ++j)
                o[j] = s[j] * scale;
        }
        // Slide: add i + inner + 1, drop i − inner.
        const int drop = i - inner;
        if (vhi) {
            for (int j = 0; j < len; ++j)
                s[j] += vhi[j];
        }
        if (drop >= 0) {
            const float* vd = in + static_cast<std::ptrdiff_t>(drop) * len;
            for (int j = 0; j < len; ++j)
                s[j] -= vd[j];
        }
    }
}

void boxBlur(float* data, int w, int h, int channels, const BlurSpec& spec) {
    if (w <= 0 || h <= 0) return;
    const std::size_t rowLen = static_cast<std::size_t>(w) * channels;
    if (spec.widthX > 0) {
        parallelFor(
            0, h,
            [&](int y0, int y1) {
                std::vector<float> a(rowLen);
                std::vector<float> b(rowLen);
                for (int y = y0; y < y1; ++y) {
                    float* row = data + static_cast<std::ptrdiff_t>(y) * rowLen;
                    std::memcpy(a.data(), row, rowLen * sizeof(float));
                    for (int p = 0; p < spec.passes; ++p) {
                        boxPass(a.data(), b.data(), w, channels, spec.widthX);
                        std::swap(a, b);
                    }
                    std::memcpy(row, a.data(), rowLen * sizeof(float));
                }
            },
            4);
    }
    if (spec.widthY > 0) {
        const int bands = (w + kBandColumns - 1) / kBandColumns;
        parallelFor(0, bands, [&](int b0, int b1) {
            std::vector<float> a(static_cast<std::size_t>(h) * kBandColumns * channels);
            std::vector<float> b(a.size());
            for (int band = b0; band < b1; ++band) {
                const int x0 = band * kBandColumns;
                const int cols = std::min(kBandColumns, w - x0);
                const std::size_t len = static_cast<std::size_t>(cols) * channels;
                for (int y = 0; y < h; ++y)
                    std::memcpy(a.data() + y * len,
                                data + y * rowLen + static_cast<std::size_t>(x0) * channels,
                                len * sizeof(float));
                for (int p = 0; p < spec.passes; ++p) {
                    boxPass(a.data(), b.data(), h, static_cast<int>(len), spec.widthY);
                    std::swap(a, b);
                }
                for (int y = 0; y < h; ++y)
                    std::memcpy(data + y * rowLen + static_cast<std::size_t>(x0) * channels,
                                a.data() + y * len, len * sizeof(float));
            }
        });
    }
}

} // namespace rt::filters
