#include "runtime/filters/BoxBlur.h"

#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace rt::filters {
namespace {

// Columns gathered per vertical band: wide enough to vectorise, small enough to stay in cache.
constexpr int kBandColumns = 8;

// L is the vector length when known at compile time (0: use len), so short vectors stay in registers.
template <int L> void boxPassT(const float* in, float* out, int n, int dynamicLen, double width) {
    const int len = L > 0 ? L : dynamicLen;
    const double radius = (width - 1) / 2;
    const int inner = static_cast<int>(std::floor(radius));
    const float edge = static_cast<float>(radius - inner);
    const float scale = static_cast<float>(1.0 / width);
    std::vector<float> sumStore(L > 0 ? 0 : static_cast<std::size_t>(len));
    float fixedSums[L > 0 ? L : 1] = {};
    float* s = L > 0 ? fixedSums : sumStore.data();
    std::fill_n(s, len, 0.0f);
    auto at = [&](int i) { return in + static_cast<std::ptrdiff_t>(i) * len; };
    // The running sum holds the window [i − inner, i + inner]; the end taps are added per output.
    for (int k = 0; k <= std::min(inner, n - 1); ++k) {
        const float* v = at(k);
        for (int j = 0; j < len; ++j)
            s[j] += v[j];
    }
    // Middle outputs have every tap inside; only the two ends need the bounds checks.
    const int midBegin = std::min(n, inner + 1);
    const int midEnd = std::max(midBegin, n - inner - 1);
    auto step = [&](int i) {
        const int lo = i - inner - 1;
        const int hi = i + inner + 1;
        float* o = out + static_cast<std::ptrdiff_t>(i) * len;
        const float* vlo = lo >= 0 ? at(lo) : nullptr;
        const float* vhi = hi < n ? at(hi) : nullptr;
        for (int j = 0; j < len; ++j)
            o[j] = (s[j] + edge * ((vlo ? vlo[j] : 0.0f) + (vhi ? vhi[j] : 0.0f))) * scale;
        if (vhi)
            for (int j = 0; j < len; ++j)
                s[j] += vhi[j];
        if (i - inner >= 0) {
            const float* vd = at(i - inner);
            for (int j = 0; j < len; ++j)
                s[j] -= vd[j];
        }
    };
    for (int i = 0; i < midBegin; ++i)
        step(i);
    if (edge > 0) {
        for (int i = midBegin; i < midEnd; ++i) {
            const float* vlo = at(i - inner - 1);
            const float* vhi = at(i + inner + 1);
            const float* vd = at(i - inner);
            float* o = out + static_cast<std::ptrdiff_t>(i) * len;
            for (int j = 0; j < len; ++j) {
                o[j] = (s[j] + edge * (vlo[j] + vhi[j])) * scale;
                s[j] += vhi[j] - vd[j];
            }
        }
    } else {
        for (int i = midBegin; i < midEnd; ++i) {
            const float* vhi = at(i + inner + 1);
            const float* vd = at(i - inner);
            float* o = out + static_cast<std::ptrdiff_t>(i) * len;
            for (int j = 0; j < len; ++j) {
                o[j] = s[j] * scale;
                s[j] += vhi[j] - vd[j];
            }
        }
    }
    for (int i = midEnd; i < n; ++i)
        step(i);
}

void runPasses(std::vector<float>& a, std::vector<float>& b, int n, int len, double width, int passes) {
    for (int p = 0; p < passes; ++p) {
        boxPass(a.data(), b.data(), n, len, width);
        std::swap(a, b);
    }
}

} // namespace

void boxPass(const float* in, float* out, int n, int len, double width) {
    switch (len) {
    case 1:
        return boxPassT<1>(in, out, n, len, width);
    case 4:
        return boxPassT<4>(in, out, n, len, width);
    default:
        return boxPassT<0>(in, out, n, len, width);
    }
}

void boxBlur(int w, int h, int channels, const BlurBoxes& boxes, const BlurLoad& load,
             const BlurStore& store) {
    if (w <= 0 || h <= 0) return;
    const std::size_t rowLen = static_cast<std::size_t>(w) * channels;
    // Every element is written by the row phase before the column phase reads it.
    const std::unique_ptr<float[]> rows(new float[rowLen * h]);
    parallelFor(
        0, h,
        [&](int y0, int y1) {
            std::vector<float> a(rowLen);
            std::vector<float> b(boxes.widthX > 0 ? rowLen : 0);
            for (int y = y0; y < y1; ++y) {
                load(y, a.data());
                if (boxes.widthX > 0) runPasses(a, b, w, channels, boxes.widthX, boxes.passes);
                std::memcpy(rows.get() + y * rowLen, a.data(), rowLen * sizeof(float));
            }
        },
        4);
    const int bands = (w + kBandColumns - 1) / kBandColumns;
    parallelFor(0, bands, [&](int b0, int b1) {
        std::vector<float> a(static_cast<std::size_t>(h) * kBandColumns * channels);
        std::vector<float> b(boxes.widthY > 0 ? a.size() : 0);
        for (int band = b0; band < b1; ++band) {
            const int x0 = band * kBandColumns;
            const int cols = std::min(kBandColumns, w - x0);
            const std::size_t len = static_cast<std::size_t>(cols) * channels;
            for (int y = 0; y < h; ++y)
                std::memcpy(a.data() + y * len,
                            rows.get() + y * rowLen + static_cast<std::size_t>(x0) * channels,
                            len * sizeof(float));
            if (boxes.widthY > 0) runPasses(a, b, h, static_cast<int>(len), boxes.widthY, boxes.passes);
            for (int y = 0; y < h; ++y)
                store(x0, cols, y, a.data() + y * len);
        }
    });
}

void boxBlur(float* data, int w, int h, int channels, const BlurBoxes& boxes) {
    const std::size_t rowLen = static_cast<std::size_t>(w) * channels;
    boxBlur(
        w, h, channels, boxes,
        [&](int y, float* row) { std::memcpy(row, data + y * rowLen, rowLen * sizeof(float)); },
        [&](int x0, int cols, int y, const float* v) {
            std::memcpy(data + y * rowLen + static_cast<std::size_t>(x0) * channels, v,
                        static_cast<std::size_t>(cols) * channels * sizeof(float));
        });
}

} // namespace rt::filters
