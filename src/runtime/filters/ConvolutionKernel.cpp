/*
 * Applies a weighted matrix to every pixel of an output rectangle, working on straight rather than
 * premultiplied colour. Each band of rows pads source rows into small rings, adds the non-zero
 * taps in groups of nine into one accumulator row, then scales, offsets, clamps and packs that
 * row. Two routes share this path: a 16-bit one for whole weights over whole pixels, and a float
 * one for the rest, chosen anew for each output row. The rings and accumulators belong to one band
 * call, while the kernel, taps and edge colours are built beforehand and only read by the bands.
 */
#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/FilterKernels.h"
#include "runtime/filters/WholeConvolution.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelFloat.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rt::filters {
namespace {

// Largest kernel side accepted; a 15 × 15 kernel without zeros has 225 taps, which is 25 groups of
// nine.
constexpr int kMaxSide = 15;
// The comparison with this is strict: a 2048 × 2048 output at four bytes a pixel is exactly 16 MiB
// and is not streamed.
constexpr std::size_t kStreamBytes = std::size_t{16} << 20;

// 255 / a, to turn premultiplied channels back into straight ones.
struct Reciprocals {
    // Indexed by alpha. For alpha 51 the entry is 5, so a premultiplied 20 becomes a straight 100.
    float k[256];
    Reciprocals() {
        // A fully transparent pixel has no colour to recover; zero gives black and avoids a
        // division by zero.
        k[0] = 0;
        for (int a = 1; a < 256; ++a)
            k[a] = 255.0f / static_cast<float>(a);
    }
};

// The result keeps the lane order of toFloat4, with alpha in lane 3, which is multiplied by 1 and
// so left alone.
Float4 straightOf(std::uint32_t p, const Reciprocals& inv) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return toFloat4(p); // opaque: already straight
    const float k = inv.k[a];
    // The clamp matters where a channel exceeds its alpha: 60 at alpha 51 would come out as 300,
    // and is held at 255.
    return clamp4(toFloat4(p) * Float4{k, k, k, 1.0f}, 0.0f, 255.0f);
}

// One kernel weight and where its row and column fall in the padded band.
struct Tap {
    // Both count from the kernel's top left corner. Because the padded band starts cx columns and
    // cy rows before the output, output pixel (x, y) reads padded pixel (x + column, y + row) with
    // no further offset.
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
        // The first group ignores what acc holds, so the previous output row's values need no
        // clearing. Later groups continue from it.
        float a = First ? 0.0f : acc[i];
        for (int t = 0; t < N; ++t)
            a += weights[t] * lines[t][i];
        // Only the finished sum may be clamped: partial sums can leave 0..255 and come back, as
        // when a weight of 9 is followed by several of −1.
        if (Last) {
            a = a * scale + bias;
            a = a < 0.0f ? 0.0f : a;
            a = a > 255.0f ? 255.0f : a;
        }
        acc[i] = a;
    }
}

// Turns the run-time tap count into a template argument, so each size gets an inner loop of fixed
// length. The default case takes nine, so count must stay within 1..kTapsPerPass.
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
LUMIVEX_WIDE_CLONES void accumulate(float* acc, const float* const* lines, const float* weights, int count,
                                    bool first, bool last, std::size_t n, float scale, float bias) {
    // Groups before the last are full by construction, so count is not looked at here. For 25 taps
    // the calls carry 9, 9 and 7.
    if (!last) {
        if (first) return addTaps<kTapsPerPass, true, false>(acc, lines, weights, n, scale, bias);
        return addTaps<kTapsPerPass, false, false>(acc, lines, weights, n, scale, bias);
    }
    if (first) return addLastTaps<true>(acc, lines, weights, count, n, scale, bias);
    addLastTaps<false>(acc, lines, weights, count, n, scale, bias);
}

// What the rows of whole numbers need: whole weights, their magnitudes within kMaxWholeWeight.
struct WholeKernel {
    // False if a weight has a fraction or the magnitudes add up to too much.
    bool whole = true;
    // Sum of the absolute weights, which bounds any sum over 0..255 channels by 255 times itself.
    // It stays 0 when the kernel is not whole, so it means something only together with `whole`.
    int magnitude = 0;
    explicit WholeKernel(const std::vector<float>& kernel) {
        float sum = 0;
        for (const float k : kernel) {
            whole = whole && k == std::nearbyint(k);
            // Absolute values, because the bound must also hold for partial sums, where positive
            // and negative weights have not yet cancelled.
            sum += std::abs(k);
        }
        whole = whole && sum <= kMaxWholeWeight;
        magnitude = whole ? static_cast<int>(sum) : 0;
    }
};

} // namespace

// Writes every pixel of the output rectangle. A kernel whose size is out of range or does not
// match its weight count leaves the picture unfiltered.
void runConvolution(const ConvolutionFilter& f, const KernelIO& io) {
    const int w = io.out.width();
    const int h = io.out.height();
    // The size test also protects the indexing of the weights by row and column further down.
    const bool valid = f.matrixX >= 1 && f.matrixY >= 1 && f.matrixX <= kMaxSide && f.matrixY <= kMaxSide &&
                       f.matrix.size() == static_cast<std::size_t>(f.matrixX) * f.matrixY;
    if (!valid) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                io.resultRow(y)[x] = sourceAt(io, io.out.left() + x, io.out.top() + y);
        return;
    }
    // Built once, on the first call that gets here, and only read afterwards, so the bands can
    // share it.
    static const Reciprocals inv;
    // An even side has its centre right of the middle: four columns give cx = 2, so a pixel reads
    // two columns to its left and one to its right.
    const int cx = f.matrixX / 2;
    const int cy = f.matrixY / 2;
    std::vector<float> kernel(f.matrix.size());
    // A weight that is not finite becomes zero and so drops out of the taps.
    for (std::size_t i = 0; i < kernel.size(); ++i)
        kernel[i] = static_cast<float>(finiteOr(f.matrix[i], 0));
    const double divisor = finiteOr(f.divisor, 1);
    // A divisor of zero or one that is not finite counts as 1, so the sum is then left unscaled.
    const float scale = static_cast<float>(1.0 / (divisor == 0 ? 1.0 : divisor));
    const float bias = static_cast<float>(finiteOr(f.bias, 0));
    // The low byte of the colour goes to lane 0. Its top byte is ignored; alpha comes from the
    // separate 0..1 value, so 0.5 gives 127.5.
    const Float4 substitute{static_cast<float>(f.color & 0xFF), static_cast<float>((f.color >> 8) & 0xFF),
                            static_cast<float>((f.color >> 16) & 0xFF),
                            static_cast<float>(std::clamp(finiteOr(f.alpha, 0), 0.0, 1.0) * 255.0)};
    const Float4 transparent{0, 0, 0, 0};
    const QRect area = io.area;

    // Straight colour of the output rectangle grown by the kernel; beyond the picture either the nearest
    // edge pixel repeats (clamp) or the substitute colour shows. Each band keeps only the kernel's rows.
    const QRect padded = io.out.adjusted(-cx, -cy, f.matrixX - 1 - cx, f.matrixY - 1 - cy);
    const int pw = padded.width();
    // Fills one padded row of pw pixels, where y counts from the top of the padded band and not
    // from the output.
    auto fillPadRow = [&](int y, Float4* d) {
        const int sy = padded.top() + y;
        const bool rowInside = sy >= area.top() && sy <= area.bottom();
        // An empty area has no edge pixel to repeat, so clamping falls back to transparent. This
        // must come before the row lookup, whose clamp needs a range that is not empty.
        if (area.isEmpty() || (!rowInside && !f.clamp)) {
            std::fill_n(d, pw, f.clamp ? transparent : substitute);
            return;
        }
        // The clamp changes sy only when edges repeat, since rows outside have otherwise returned
        // already.
        const std::uint32_t* s = io.source.row(std::clamp(sy, area.top(), area.bottom()));
        // Columns left of the picture, inside it, and right of it.
        const int inBegin = std::clamp(area.left() - padded.left(), 0, pw);
        // QRect's right edge is inclusive, hence the + 1. With a 3 × 3 kernel over a picture and
        // output of columns 0..99, pw is 102, inBegin 1 and inEnd 101, leaving one edge column on
        // each side.
        const int inEnd = std::clamp(area.right() + 1 - padded.left(), inBegin, pw);
        const Float4 leftEdge = f.clamp ? straightOf(s[area.left()], inv) : substitute;
        const Float4 rightEdge = f.clamp ? straightOf(s[area.right()], inv) : substitute;
        std::fill_n(d, inBegin, leftEdge);
        // Source rows are indexed by picture column, so this pointer may lie before the row's
        // start; it is read only from inBegin on.
        const std::uint32_t* from = s + padded.left();
        int x = inBegin;
        for (; x + 4 <= inEnd; x += 4)
            straightFloats4(from + x, reinterpret_cast<float*>(d + x));
        for (; x < inEnd; ++x)
            d[x] = straightOf(from[x], inv);
        std::fill(d + inEnd, d + pw, rightEdge);
    };

    // The same rows in whole numbers where every pixel they hold has whole straight channels; false where
    // one does not. Used only with a whole kernel and a whole substitute colour.
    const WholeKernel wholeKernel(kernel);
    // The three colour lanes come from bytes and are whole anyway; only alpha can have a fraction,
    // as 127.5 does for 0.5.
    const bool wholeSubstitute = substitute[3] == std::nearbyint(substitute[3]);
    const bool useWhole = wholeKernel.whole && (f.clamp || wholeSubstitute);
    // These casts drop a fractional alpha, but the values are used only when edges do not repeat,
    // and then useWhole has required a whole alpha.
    const std::array<std::int16_t, 4> wholeSubstituteChannels{
        static_cast<std::int16_t>(substitute[0]), static_cast<std::int16_t>(substitute[1]),
        static_cast<std::int16_t>(substitute[2]), static_cast<std::int16_t>(substitute[3])};
    auto repeatChannels = [](std::int16_t* d, int from, int to, const std::int16_t* channels) {
        for (int x = from; x < to; ++x)
            std::copy_n(channels, 4, d + 4 * x);
    };
    // Follows fillPadRow case by case, so both routes see the same pixels; a change to the edge
    // rules has to be made in both.
    auto fillWholeRow = [&](int y, std::int16_t* d) {
        const int sy = padded.top() + y;
        const bool rowInside = sy >= area.top() && sy <= area.bottom();
        if (area.isEmpty() || (!rowInside && !f.clamp)) {
            const std::array<std::int16_t, 4> none{};
            repeatChannels(d, 0, pw, f.clamp ? none.data() : wholeSubstituteChannels.data());
            return true;
        }
        const std::uint32_t* s = io.source.row(std::clamp(sy, area.top(), area.bottom()));
        const int inBegin = std::clamp(area.left() - padded.left(), 0, pw);
        const int inEnd = std::clamp(area.right() + 1 - padded.left(), inBegin, pw);
        std::int16_t leftEdge[4], rightEdge[4];
        bool whole = true;
        if (f.clamp) {
            whole = widenWholePixels(s + area.left(), leftEdge, 1) &&
                    widenWholePixels(s + area.right(), rightEdge, 1);
        } else {
            std::copy_n(wholeSubstituteChannels.data(), 4, leftEdge);
            std::copy_n(wholeSubstituteChannels.data(), 4, rightEdge);
        }
        repeatChannels(d, 0, inBegin, leftEdge);
        whole = widenWholePixels(s + (padded.left() + inBegin), d + 4 * inBegin, inEnd - inBegin) && whole;
        repeatChannels(d, inEnd, pw, rightEdge);
        return whole;
    };

    // Zero weights add nothing, so only the others are visited, row by row in kernel order.
    std::vector<Tap> taps;
    // The order here fixes the order of float addition, and with it the rounding of the result.
    for (int j = 0; j < f.matrixY; ++j)
        for (int i = 0; i < f.matrixX; ++i)
            if (const float k = kernel[static_cast<std::size_t>(j) * f.matrixX + i]; k != 0)
                taps.push_back({j, i, k});
    const int ky = f.matrixY;
    const std::size_t rowFloats = static_cast<std::size_t>(w) * 4;
    // Whole sums are taken a step at a time over the row, into slack after its last pixel.
    const std::size_t wholeLanes = (rowFloats + kWholeStep - 1) / kWholeStep * kWholeStep;
    const std::size_t wholeRowLanes = static_cast<std::size_t>(pw) * 4 + kWholeStep;
    // Sums plus bias go straight to bytes where the scale is one and they fit in 16 bits.
    const bool wholeBytes = scale == 1.0f && bias == std::nearbyint(bias) &&
                            std::abs(bias) + 255.0f * static_cast<float>(wholeKernel.magnitude) <= 32767.0f;
    // An output beyond the size of a last-level cache would only push the source out of it.
    const bool stream = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 > kStreamBytes;
    parallelFor(
        0, h,
        [&](int y0, int y1) {
            // Allocated on first use, so a band whose rows all go the whole route never pays for
            // it.
            std::vector<Float4> ring;
            // Which padded row each slot holds; −1 matches none. An output row needs ky
            // consecutive rows, which modulo ky fall into different slots, so moving down one row
            // replaces only the one no longer needed.
            std::vector<int> ringRow(static_cast<std::size_t>(ky), -1);
            auto floatRow = [&](int padRow) {
                if (ring.empty()) ring.resize(static_cast<std::size_t>(pw) * ky);
                Float4* d = ring.data() + static_cast<std::size_t>(padRow % ky) * pw;
                if (ringRow[static_cast<std::size_t>(padRow % ky)] != padRow) fillPadRow(padRow, d);
                ringRow[static_cast<std::size_t>(padRow % ky)] = padRow;
                return d;
            };
            std::vector<std::int16_t> wholeRing(useWhole ? wholeRowLanes * ky : 0);
            std::vector<int> wholeRingRow(static_cast<std::size_t>(ky), -1);
            // Remembers a failed row too, so the output rows that share it do not convert it
            // again.
            std::vector<char> wholeRingOk(static_cast<std::size_t>(ky), 0);
            auto wholeRow = [&](int padRow) {
                const std::size_t k = static_cast<std::size_t>(padRow % ky);
                std::int16_t* d = wholeRing.data() + k * wholeRowLanes;
                if (wholeRingRow[k] != padRow) wholeRingOk[k] = fillWholeRow(padRow, d);
                wholeRingRow[k] = padRow;
                return wholeRingOk[k] ? d : nullptr;
            };
            std::vector<float> acc(rowFloats);
            std::vector<std::int16_t> wholeAcc(useWhole ? wholeLanes : 0);
            for (int y = y0; y < y1; ++y) {
                bool whole = useWhole;
                // One unsuitable row among the ky sends this output row to the float route; the
                // search stops there.
                for (int j = 0; whole && j < ky; ++j)
                    whole = wholeRow(y + j) != nullptr;
                if (whole && taps.empty()) std::fill(wholeAcc.begin(), wholeAcc.end(), std::int16_t{0});
                // With no taps the group loop never runs, so the offset and clamp that its last
                // group applies are done here.
                if (!whole && taps.empty())
                    std::fill(acc.begin(), acc.end(), std::clamp(0.0f * scale + bias, 0.0f, 255.0f));
                for (std::size_t t = 0; t < taps.size(); t += kTapsPerPass) {
                    const int count = static_cast<int>(std::min<std::size_t>(kTapsPerPass, taps.size() - t));
                    if (whole) {
                        const std::int16_t* lines[kTapsPerPass];
                        std::int16_t weights[kTapsPerPass];
                        for (int k = 0; k < count; ++k) {
                            const Tap& tap = taps[t + k];
                            // Known to be non-null: every row was checked above, and the ring
                            // still holds them.
                            lines[k] = wholeRow(y + tap.row) + 4 * tap.column;
                            weights[k] = static_cast<std::int16_t>(tap.weight);
                        }
                        addWholeTaps(wholeAcc.data(), lines, weights, count, t == 0, wholeLanes);
                        continue;
                    }
                    const float* lines[kTapsPerPass];
                    float weights[kTapsPerPass];
                    for (int k = 0; k < count; ++k) {
                        const Tap& tap = taps[t + k];
                        lines[k] = reinterpret_cast<const float*>(floatRow(y + tap.row) + tap.column);
                        weights[k] = tap.weight;
                    }
                    accumulate(acc.data(), lines, weights, count, t == 0, t + count == taps.size(), rowFloats,
                               scale, bias);
                }
                std::uint32_t* d = io.resultRow(y);
                const int sy = io.out.top() + y;
                const bool rowInside = sy >= area.top() && sy <= area.bottom();
                // Null when the output row lies above or below the picture; the kept alpha then
                // counts as zero all along the row.
                const std::uint32_t* s = rowInside ? io.source.row(sy) : nullptr;
                // Four pixels at a time; the self alpha (when kept) comes from the source.
                const int inBegin = s ? std::clamp(area.left() - io.out.left(), 0, w) : w;
                const int inEnd = s ? std::clamp(area.right() + 1 - io.out.left(), inBegin, w) : w;
                auto finishFour = [&](const float* values, int x) {
                    Pixels4 v = pixels4FromFloats(values);
                    if (!f.preserveAlpha) {
                        storeStraight4(d + x, v);
                        return;
                    }
                    std::uint32_t self[4];
                    if (x >= inBegin && x + 4 <= inEnd)
                        std::copy_n(s + io.out.left() + x, 4, self);
                    else
                        for (int i = 0; i < 4; ++i)
                            self[i] = x + i >= inBegin && x + i < inEnd ? s[io.out.left() + x + i] : 0u;
                    v.a = loadPixels4(self).a;
                    storeStraight4(d + x, v);
                    // Where the kept alpha is zero the pixel is written as 0, whatever colour the
                    // sums gave.
                    if (!allOpaque(v.a))
                        for (int i = 0; i < 4; ++i)
                            if ((self[i] >> 24) == 0) d[x + i] = 0;
                };
                // A width of 10 gives 8 here, and the last two pixels go through the single-pixel
                // loop.
                const int fours = w / 4 * 4;
                if (whole) {
                    // Whole sums as the float route would finish them: scaled, offset and clamped.
                    auto sumsAsFloats = [&](std::size_t from, std::size_t to, float* out) {
                        for (std::size_t i = from; i < to; ++i) {
                            float a = static_cast<float>(wholeAcc[i]) * scale + bias;
                            a = a < 0.0f ? 0.0f : a;
                            a = a > 255.0f ? 255.0f : a;
                            out[i - from] = a;
                        }
                    };
                    // Straight to bytes where the result is opaque; the float route finishes the rest.
                    const bool selfWhole = !f.preserveAlpha || (inBegin == 0 && inEnd >= fours);
                    const bool narrowed = wholeBytes && selfWhole;
                    const std::uint32_t* self = f.preserveAlpha && s ? s + io.out.left() : nullptr;
                    if (!narrowed ||
                        !narrowWholeSums(wholeAcc.data(), static_cast<int>(bias), self, d, fours, stream))
                        for (int x = 0; x < fours; x += 4) {
                            // The alpha that decides is the source's when it is kept, otherwise
                            // the one just written to the output.
                            const std::uint32_t* opaqueOf = self ? self + x : d + x;
                            if (narrowed && std::all_of(opaqueOf, opaqueOf + 4,
                                                        [](std::uint32_t p) { return (p >> 24) == 255; }))
                                continue;
                            float values[16];
                            sumsAsFloats(static_cast<std::size_t>(x) * 4,
                                         static_cast<std::size_t>(x) * 4 + 16, values);
                            finishFour(values, x);
                        }
                    // The leftover pixels go to their usual place in acc, so the loop at the end
                    // serves both routes.
                    sumsAsFloats(static_cast<std::size_t>(fours) * 4, rowFloats,
                                 acc.data() + static_cast<std::size_t>(fours) * 4);
                } else {
                    for (int x = 0; x < fours; x += 4)
                        finishFour(acc.data() + static_cast<std::size_t>(x) * 4, x);
                }
                for (int x = fours; x < w; ++x) {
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
