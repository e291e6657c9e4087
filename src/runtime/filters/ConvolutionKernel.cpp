/*
 * Convolves straight colour with a kernel of up to 15 × 15 weights. The nonzero weights become a
 * list of taps, and each parallel band keeps a ring of padded rows, as many as the kernel is high,
 * with the surroundings of the picture filled in so that the summing loops need no bounds checks.
 * For an output row the newest padded row is filled first, then the taps are added group by group
 * into a row of floats, which is finally packed into pixels. A kernel whose sides or size do not
 * fit together copies the source instead.
 */
#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelFloat.h"

#include <algorithm>
#include <vector>

namespace rt::filters {
namespace {

constexpr int kMaxSide = 15;

// 255 / a, to turn premultiplied channels back into straight ones.
struct Reciprocals {
    // Indexed by alpha. Entry 0 is 0 rather than a division by zero, so the colour of a fully
    // transparent pixel becomes 0.
    float k[256];
    Reciprocals() {
        k[0] = 0;
        for (int a = 1; a < 256; ++a)
            k[a] = 255.0f / static_cast<float>(a);
    }
};

// Colour is multiplied by 255 / a while alpha keeps its value: at alpha 128 a stored channel of 64
// becomes 127.5, left unrounded for the sum. The clamp holds a channel that exceeds its alpha,
// which would otherwise come out above 255.
Float4 straightOf(std::uint32_t p, const Reciprocals& inv) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return toFloat4(p); // opaque: already straight
    const float k = inv.k[a];
    return clamp4(toFloat4(p) * Float4{k, k, k, 1.0f}, 0.0f, 255.0f);
}

// One kernel weight and where its row and column fall in the padded band.
struct Tap {
    // Both count from 0 at the kernel's top left, which is also the top left of the padded band,
    // so they are added to the output position without subtracting the centre.
    int row;
    int column;
    float weight;
};

// Taps summed per pass over a row, a whole 3 × 3 kernel in one; the sum keeps the kernel's order, so
// results do not depend on grouping.
constexpr int kTapsPerPass = 9;

// The first group starts each sum from zero, as a sum over all taps would; the last scales, offsets and
// clamps it to 0..255.
template <int N, bool First, bool Last>
inline __attribute__((always_inline)) void addTaps(float* __restrict acc, const float* const* lines,
                                                   const float* weights, std::size_t n, float scale,
                                                   float bias) {
    for (std::size_t i = 0; i < n; ++i) {
        // The first group does not read acc, which still holds the previous output row; the caller
        // therefore need not clear it between rows.
        float a = First ? 0.0f : acc[i];
        for (int t = 0; t < N; ++t)
            a += weights[t] * lines[t][i];
        if (Last) {
            // Scale and bias belong to the complete sum, so they wait for the last group; clamping
            // earlier would lose partial sums that later negative weights bring back into range.
            a = a * scale + bias;
            a = a < 0.0f ? 0.0f : a;
            a = a > 255.0f ? 255.0f : a;
        }
        acc[i] = a;
    }
}

// Turns the run-time count into a template argument, so the tap loop inside addTaps has a fixed
// length. A full group of nine takes the default case.
template <bool First>
inline __attribute__((always_inline)) void addLastTaps(float* acc, const float* const* lines,
                                                       const float* weights, int count, std::size_t n,
                                                       float scale, float bias) {
    switch (count) {
    case 1:
        return addTaps<1, First, true>(acc, lines, weights, n, scale, bias);
    case 2:
        return addTaps<2, First, true>(acc, lines, weights, n, scale, bias);
    case 3:
        return addTaps<3, First, true>(acc, lines, weights, n, scale, bias);
    case 4:
        return addTaps<4, First, true>(acc, lines, weights, n, scale, bias);
    case 5:
        return addTaps<5, First, true>(acc, lines, weights, n, scale, bias);
    case 6:
        return addTaps<6, First, true>(acc, lines, weights, n, scale, bias);
    case 7:
        return addTaps<7, First, true>(acc, lines, weights, n, scale, bias);
    case 8:
        return addTaps<8, First, true>(acc, lines, weights, n, scale, bias);
    default:
        return addTaps<kTapsPerPass, First, true>(acc, lines, weights, n, scale, bias);
    }
}

// One group of `count` taps (1..kTapsPerPass; every group but the last is full) over n floats of acc.
__attribute__((target_clones("avx2", "default"))) void accumulate(float* acc, const float* const* lines,
                                                                  const float* weights, int count, bool first,
                                                                  bool last, std::size_t n, float scale,
                                                                  float bias) {
    // With at most nine taps the only group is both first and last. Twelve taps make a full first
    // group and a last group of three.
    if (!last) {
        if (first) return addTaps<kTapsPerPass, true, false>(acc, lines, weights, n, scale, bias);
        return addTaps<kTapsPerPass, false, false>(acc, lines, weights, n, scale, bias);
    }
    if (first) return addLastTaps<true>(acc, lines, weights, count, n, scale, bias);
    addLastTaps<false>(acc, lines, weights, count, n, scale, bias);
}

} // namespace

void runConvolution(const ConvolutionFilter& f, const KernelIO& io) {
    const int w = io.out.width();
    const int h = io.out.height();
    const bool valid = f.matrixX >= 1 && f.matrixY >= 1 && f.matrixX <= kMaxSide && f.matrixY <= kMaxSide &&
                       f.matrix.size() == static_cast<std::size_t>(f.matrixX) * f.matrixY;
    // Neither the taps nor the padding can be laid out from such a kernel, so the output repeats
    // the source and the rest is skipped.
    if (!valid) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                io.resultRow(y)[x] = sourceAt(io, io.out.left() + x, io.out.top() + y);
        return;
    }
    static const Reciprocals inv;
    // The centre tap. For an even side it lies right of the middle: a width of 4 gives 2, so the
    // kernel reaches two columns left and one right.
    const int cx = f.matrixX / 2;
    const int cy = f.matrixY / 2;
    std::vector<float> kernel(f.matrix.size());
    for (std::size_t i = 0; i < kernel.size(); ++i)
        kernel[i] = static_cast<float>(finiteOr(f.matrix[i], 0));
    const double divisor = finiteOr(f.divisor, 1);
    // A zero divisor counts as 1, which leaves the sum unscaled.
    const float scale = static_cast<float>(1.0 / (divisor == 0 ? 1.0 : divisor));
    const float bias = static_cast<float>(finiteOr(f.bias, 0));
    // Lanes follow the byte order of a pixel, lowest byte first and alpha last, so they line up
    // with the floats of the picture. The colour is straight; its opacity comes from f.alpha, not
    // from the top byte of f.color.
    const Float4 substitute{static_cast<float>(f.color & 0xFF), static_cast<float>((f.color >> 8) & 0xFF),
                            static_cast<float>((f.color >> 16) & 0xFF),
                            static_cast<float>(std::clamp(finiteOr(f.alpha, 0), 0.0, 1.0) * 255.0)};
    const Float4 transparent{0, 0, 0, 0};
    const QRect area = io.area;

    // Straight colour of the output rectangle grown by the kernel; beyond the picture either the nearest
    // edge pixel repeats (clamp) or the substitute colour shows. Each band keeps only the kernel's rows.
    const QRect padded = io.out.adjusted(-cx, -cy, f.matrixX - 1 - cx, f.matrixY - 1 - cy);
    const int pw = padded.width();
    // Fills padded row y, counted from padded.top(), with pw straight pixels. Rows above or below
    // the picture take the substitute throughout, or with clamp are read from the nearest picture
    // row.
    auto fillPadRow = [&](int y, Float4* d) {
        const int sy = padded.top() + y;
        const bool rowInside = sy >= area.top() && sy <= area.bottom();
        // An empty area has no edge pixel to repeat, so clamp falls back to transparent; returning
        // here also keeps the clamps below from getting a reversed range.
        if (area.isEmpty() || (!rowInside && !f.clamp)) {
            std::fill_n(d, pw, f.clamp ? transparent : substitute);
            return;
        }
        const std::uint32_t* s = io.source.row(std::clamp(sy, area.top(), area.bottom()));
        // Columns left of the picture, inside it, and right of it.
        const int inBegin = std::clamp(area.left() - padded.left(), 0, pw);
        const int inEnd = std::clamp(area.right() + 1 - padded.left(), inBegin, pw);
        // These are read even when no padding column needs them, which is valid because the area
        // is not empty here.
        const Float4 leftEdge = f.clamp ? straightOf(s[area.left()], inv) : substitute;
        const Float4 rightEdge = f.clamp ? straightOf(s[area.right()], inv) : substitute;
        std::fill_n(d, inBegin, leftEdge);
        const std::uint32_t* from = s + padded.left();
        int x = inBegin;
        for (; x + 4 <= inEnd; x += 4)
            straightFloats4(from + x, reinterpret_cast<float*>(d + x));
        for (; x < inEnd; ++x)
            d[x] = straightOf(from[x], inv);
        std::fill(d + inEnd, d + pw, rightEdge);
    };

    // Zero weights add nothing, so only the others are visited, row by row in kernel order.
    std::vector<Tap> taps;
    for (int j = 0; j < f.matrixY; ++j)
        for (int i = 0; i < f.matrixX; ++i)
            if (const float k = kernel[static_cast<std::size_t>(j) * f.matrixX + i]; k != 0)
                taps.push_back({j, i, k});
    const int ky = f.matrixY;
    const std::size_t rowFloats = static_cast<std::size_t>(w) * 4;
    parallelFor(
        0, h,
        [&](int y0, int y1) {
            // Padded row r lives in slot r % ky, so any ky consecutive rows occupy different
            // slots. With ky = 3, output row 4 needs padded rows 4, 5 and 6, in slots 1, 2 and 0.
            std::vector<Float4> ring(static_cast<std::size_t>(pw) * ky);
            auto slot = [&](int padRow) { return ring.data() + static_cast<std::size_t>(padRow % ky) * pw; };
            // Warm-up: a band starts with an empty ring and fills the first ky − 1 rows it needs,
            // so it does not depend on the band before it.
            for (int r = y0; r < y0 + ky - 1; ++r)
                fillPadRow(r, slot(r));
            std::vector<float> acc(rowFloats);
            for (int y = y0; y < y1; ++y) {
                // Takes the slot of padded row y − 1, which no remaining output row of the band
                // reads. This has to come before the taps are summed.
                fillPadRow(y + ky - 1, slot(y + ky - 1));
                // With no taps the group loop does not run and nothing else would set acc, so the
                // row gets the clamped bias here.
                if (taps.empty())
                    std::fill(acc.begin(), acc.end(), std::clamp(0.0f * scale + bias, 0.0f, 255.0f));
                for (std::size_t t = 0; t < taps.size(); t += kTapsPerPass) {
                    const int count = static_cast<int>(std::min<std::size_t>(kTapsPerPass, taps.size() - t));
                    const float* lines[kTapsPerPass];
                    float weights[kTapsPerPass];
                    for (int k = 0; k < count; ++k) {
                        const Tap& tap = taps[t + k];
                        // Shifting the start by whole pixels keeps channels aligned: float i of
                        // every line belongs to the same channel of the same output pixel. The
                        // furthest read, column w − 1 + matrixX − 1, is the last of the padded
                        // row.
                        lines[k] = reinterpret_cast<const float*>(slot(y + tap.row) + tap.column);
                        weights[k] = tap.weight;
                    }
                    accumulate(acc.data(), lines, weights, count, t == 0, t + count == taps.size(), rowFloats,
                               scale, bias);
                }
                std::uint32_t* d = io.resultRow(y);
                const int sy = io.out.top() + y;
                const bool rowInside = sy >= area.top() && sy <= area.bottom();
                const std::uint32_t* s = rowInside ? io.source.row(sy) : nullptr;
                // Four pixels at a time; the self alpha (when kept) comes from the source.
                const int inBegin = s ? std::clamp(area.left() - io.out.left(), 0, w) : w;
                const int inEnd = s ? std::clamp(area.right() + 1 - io.out.left(), inBegin, w) : w;
                int x = 0;
                for (; x + 4 <= w; x += 4) {
                    Pixels4 v = pixels4FromFloats(acc.data() + static_cast<std::size_t>(x) * 4);
                    if (!f.preserveAlpha) {
                        storeStraight4(d + x, v);
                        continue;
                    }
                    std::uint32_t self[4];
                    if (x >= inBegin && x + 4 <= inEnd)
                        std::copy_n(s + io.out.left() + x, 4, self);
                    else
                        for (int i = 0; i < 4; ++i)
                            self[i] = x + i >= inBegin && x + i < inEnd ? s[io.out.left() + x + i] : 0u;
                    // Only alpha is replaced; the convolved colour stays and is stored with the
                    // source's opacity.
                    v.a = loadPixels4(self).a;
                    storeStraight4(d + x, v);
                    // Where the source is fully transparent the output is written as 0, whatever
                    // colour the kernel gathered from neighbours. The test skips this loop for
                    // opaque blocks.
                    if (!allOpaque(v.a))
                        for (int i = 0; i < 4; ++i)
                            if ((self[i] >> 24) == 0) d[x + i] = 0;
                }
                // The up to three columns left over follow the same rules one at a time.
                for (; x < w; ++x) {
                    Float4 v;
                    __builtin_memcpy(&v, acc.data() + static_cast<std::size_t>(x) * 4, sizeof v);
                    if (f.preserveAlpha) {
                        const int sx = io.out.left() + x;
                        const std::uint32_t self = s && sx >= area.left() && sx <= area.right() ? s[sx] : 0u;
                        if ((self >> 24) == 0) {
                            d[x] = 0;
                            continue;
                        }
                        v[3] = static_cast<float>(self >> 24);
                    }
                    d[x] = packStraight(v);
                }
            }
        },
        16);
}

} // namespace rt::filters
