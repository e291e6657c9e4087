#include "runtime/filters/BoxBlur.h"

#include "runtime/pixels/PixelFloat.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace rt::filters {
namespace {

// Eight lanes: two registers by default, one where the AVX2 variant runs.
using Float8 = float __attribute__((vector_size(32)));

// The middle outputs of boxPassT with the running sums held as whole vectors, lane for lane the same sums.
template <int R, int L, class V>
inline __attribute__((always_inline)) void midVectors(const BoxLanes g, float* s, int begin, int end,
                                                      int inner, float edge, float scale) {
    constexpr int W = sizeof(V) / sizeof(float);
    constexpr int Q = L / W; // vectors per row
    // Continues from the sums the leading outputs left in s and stores them back for the trailing
    // ones. Copying with memcpy asks no alignment of s or the rows.
    V sum[R * Q];
    __builtin_memcpy(sum, s, sizeof sum);
    const V scaleV = V{} + scale;
    const V edgeV = V{} + edge;
    // Copies the stores cannot alias, so the loop keeps them in registers.
    const std::ptrdiff_t inStep = g.inStep, outStep = g.outStep;
    // One moving pointer per row; the tap that leaves and the far end tap sit at fixed distances behind it.
    const std::ptrdiff_t leaving = -static_cast<std::ptrdiff_t>(2 * inner + 1) * g.inStep;
    const std::ptrdiff_t farEnd = leaving - g.inStep;
    // For output i this is the tap at i + inner + 1, which puts leaving at i − inner and farEnd at
    // i − inner − 1. With width 4, inner is 1 and they are i + 2, i − 1 and i − 2. The range given
    // must keep all three inside the row.
    const float* hi = g.in + static_cast<std::ptrdiff_t>(begin + inner + 1) * inStep;
    float* o = g.out + static_cast<std::ptrdiff_t>(begin) * outStep;
    for (int i = begin; i < end; ++i, hi += inStep, o += outStep)
        for (int r = 0; r < R; ++r) {
            const float* hr = hi + r * g.inRows;
            float* orow = o + r * g.outRows;
            for (int q = 0; q < Q; ++q) {
                V& acc = sum[r * Q + q];
                V h, d, out;
                __builtin_memcpy(&h, hr + W * q, sizeof h);
                __builtin_memcpy(&d, hr + leaving + W * q, sizeof d);
                if (edge > 0) {
                    V lo;
                    __builtin_memcpy(&lo, hr + farEnd + W * q, sizeof lo);
                    out = (acc + edgeV * (lo + h)) * scaleV;
                } else {
                    out = acc * scaleV;
                }
                __builtin_memcpy(orow + W * q, &out, sizeof out);
                acc += h - d;
            }
        }
    __builtin_memcpy(s, sum, sizeof sum);
}

// R rows of L lanes each, both known at compile time where they can be (L = 0: use len), so the running
// sums stay in registers and the rows' independent sums overlap.
template <int R, int L>
inline __attribute__((always_inline)) void boxPassT(const BoxLanes g, int n, int dynamicLen, double width) {
    const int len = L > 0 ? L : dynamicLen;
    // Width 4 gives radius 1.5, so inner is 1 and edge 0.5: three full taps and two halves make 4.
    // Width 5 gives inner 2 and edge 0. Widths below 1 would make inner negative, which the window
    // cannot express.
    const double radius = (width - 1) / 2;
    const int inner = static_cast<int>(std::floor(radius));
    const float edge = static_cast<float>(radius - inner);
    const float scale = static_cast<float>(1.0 / width);
    std::vector<float> sumStore(L > 0 ? 0 : static_cast<std::size_t>(R) * len);
    float fixedSums[L > 0 ? R * L : 1] = {};
    float* s = L > 0 ? fixedSums : sumStore.data();
    auto in = [&](int r, int i) { return g.in + r * g.inRows + static_cast<std::ptrdiff_t>(i) * g.inStep; };
    auto out = [&](int r, int i) {
        return g.out + r * g.outRows + static_cast<std::ptrdiff_t>(i) * g.outStep;
    };
    // The running sum holds the window [i − inner, i + inner]; the end taps are added per output.
    for (int k = 0; k <= std::min(inner, n - 1); ++k)
        for (int r = 0; r < R; ++r) {
            // Primes the sums for output 0, whose window reaches back before the row, where values
            // count as zero.
            const float* v = in(r, k);
            for (int j = 0; j < len; ++j)
                s[r * len + j] += v[j];
        }
    // Middle outputs have every tap inside; only the two ends need the bounds checks.
    const int midBegin = std::min(n, inner + 1);
    const int midEnd = std::max(midBegin, n - inner - 1);
    // Missing taps count as zero while the divisor stays the full width, so values fade towards
    // the ends. The sums carry over from one output to the next, so i must advance by one without
    // gaps.
    auto step = [&](int i) {
        const int lo = i - inner - 1;
        const int hi = i + inner + 1;
        for (int r = 0; r < R; ++r) {
            float* sr = s + r * len;
            float* o = out(r, i);
            const float* vlo = lo >= 0 ? in(r, lo) : nullptr;
            const float* vhi = hi < n ? in(r, hi) : nullptr;
            for (int j = 0; j < len; ++j)
                o[j] = (sr[j] + edge * ((vlo ? vlo[j] : 0.0f) + (vhi ? vhi[j] : 0.0f))) * scale;
            if (vhi)
                for (int j = 0; j < len; ++j)
                    sr[j] += vhi[j];
            if (i - inner >= 0) {
                const float* vd = in(r, i - inner);
                for (int j = 0; j < len; ++j)
                    sr[j] -= vd[j];
            }
        }
    };
    for (int i = 0; i < midBegin; ++i)
        step(i);
    // A single lane or a length known only at run time takes the scalar loops below.
    if constexpr (L > 0 && L % 4 == 0) {
        if constexpr (L % 8 == 0)
            midVectors<R, L, Float8>(g, s, midBegin, midEnd, inner, edge, scale);
        else
            midVectors<R, L, Float4>(g, s, midBegin, midEnd, inner, edge, scale);
    } else if (edge > 0) {
        for (int i = midBegin; i < midEnd; ++i)
            for (int r = 0; r < R; ++r) {
                const float* vlo = in(r, i - inner - 1);
                const float* vhi = in(r, i + inner + 1);
                const float* vd = in(r, i - inner);
                float* sr = s + r * len;
                float* o = out(r, i);
                for (int j = 0; j < len; ++j) {
                    o[j] = (sr[j] + edge * (vlo[j] + vhi[j])) * scale;
                    sr[j] += vhi[j] - vd[j];
                }
            }
    } else {
        // Odd whole widths have no fractional end taps; vhi is read only because it enters the
        // next window.
        for (int i = midBegin; i < midEnd; ++i)
            for (int r = 0; r < R; ++r) {
                const float* vhi = in(r, i + inner + 1);
                const float* vd = in(r, i - inner);
                float* sr = s + r * len;
                float* o = out(r, i);
                for (int j = 0; j < len; ++j) {
                    o[j] = sr[j] * scale;
                    sr[j] += vhi[j] - vd[j];
                }
            }
    }
    for (int i = midEnd; i < n; ++i)
        step(i);
}

} // namespace

LUMIVEX_WIDE_CLONES void boxPass(const BoxLanes& lanes, int rowCount, int n, int len, double width) {
    if (rowCount == kBlurRowBlock && len == 4) return boxPassT<kBlurRowBlock, 4>(lanes, n, len, width);
    if (rowCount == kBlurRowBlock && len == 1) return boxPassT<kBlurRowBlock, 1>(lanes, n, len, width);
    for (int r = 0; r < rowCount; ++r) {
        const BoxLanes row{lanes.in + r * lanes.inRows,   lanes.inStep,  0,
                           lanes.out + r * lanes.outRows, lanes.outStep, 0};
        switch (len) {
        case 1:
            boxPassT<1, 1>(row, n, len, width);
            break;
        case 4:
            boxPassT<1, 4>(row, n, len, width);
            break;
        default:
            boxPassT<1, 0>(row, n, len, width);
        }
    }
}

void blurRowBlock(float* scratch, float* out, std::ptrdiff_t outRows, int count, int w, int channels,
                  const BlurBoxes& boxes) {
    const std::ptrdiff_t rowLen = static_cast<std::ptrdiff_t>(w) * channels;
    float* from = scratch;
    float* spare = scratch + rowLen * kBlurRowBlock;
    // The input rows start in the first half of scratch. A pass cannot write where it reads, so
    // the halves swap roles: three passes go first to second, second to first, then first to out,
    // while a single pass goes straight to out.
    for (int p = 1; p < boxes.passes; ++p) {
        boxPass({from, channels, rowLen, spare, channels, rowLen}, count, w, channels, boxes.widthX);
        std::swap(from, spare);
    }
    boxPass({from, channels, rowLen, out, channels, outRows}, count, w, channels, boxes.widthX);
}

} // namespace rt::filters
