#include "runtime/filters/BoxBlur.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelMemory.h"
#include "runtime/pixels/WideClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace rt::filters {
namespace {

using Float8 = float __attribute__((vector_size(32)));

// A box of `width` taps: weight 1 within `inner` of the centre, `edge` on the two taps beyond.
struct AxisBox {
    bool on = false;
    int inner = 0;
    float edge = 0;
    float scale = 1;
    int reach = 0; // taps read on each side of the centre
};

AxisBox axisBox(double width) {
    AxisBox a;
    if (!(width > 1)) return a; // one tap or none: the axis is left alone
    const double radius = (width - 1) / 2;
    a.on = true;
    a.inner = static_cast<int>(std::floor(radius));
    a.edge = static_cast<float>(radius - a.inner);
    a.scale = static_cast<float>(1.0 / width);
    a.reach = a.inner + (a.edge > 0 ? 1 : 0);
    return a;
}

// One output row of a vertical pass, then the running sum moved one row down:
// out = (sum + edge·(lo + hi))·scale, sum += hi − leaving. Without `out` only the sum moves (warm-up rows).
LUMIVEX_WIDE_CLONES void verticalStep(float* __restrict sum, float* __restrict out, const float* hi,
                                      const float* leaving, const float* lo, int len, float edge,
                                      float scale) {
    int j = 0;
    const Float8 edgeV = Float8{} + edge, scaleV = Float8{} + scale;
    if (!out) {
        for (; j + 8 <= len; j += 8) {
            Float8 s, h, d;
            __builtin_memcpy(&s, sum + j, sizeof s);
            __builtin_memcpy(&h, hi + j, sizeof h);
            __builtin_memcpy(&d, leaving + j, sizeof d);
            s += h - d;
            __builtin_memcpy(sum + j, &s, sizeof s);
        }
        for (; j < len; ++j)
            sum[j] += hi[j] - leaving[j];
    } else if (edge > 0) {
        for (; j + 8 <= len; j += 8) {
            Float8 s, h, d, l;
            __builtin_memcpy(&s, sum + j, sizeof s);
            __builtin_memcpy(&h, hi + j, sizeof h);
            __builtin_memcpy(&d, leaving + j, sizeof d);
            __builtin_memcpy(&l, lo + j, sizeof l);
            const Float8 o = (s + edgeV * (l + h)) * scaleV;
            const Float8 next = s + (h - d);
            __builtin_memcpy(out + j, &o, sizeof o);
            __builtin_memcpy(sum + j, &next, sizeof next);
        }
        for (; j < len; ++j) {
            out[j] = (sum[j] + edge * (lo[j] + hi[j])) * scale;
            sum[j] += hi[j] - leaving[j];
        }
    } else {
        for (; j + 8 <= len; j += 8) {
            Float8 s, h, d;
            __builtin_memcpy(&s, sum + j, sizeof s);
            __builtin_memcpy(&h, hi + j, sizeof h);
            __builtin_memcpy(&d, leaving + j, sizeof d);
            const Float8 o = s * scaleV;
            const Float8 next = s + (h - d);
            __builtin_memcpy(out + j, &o, sizeof o);
            __builtin_memcpy(sum + j, &next, sizeof next);
        }
        for (; j < len; ++j) {
            out[j] = sum[j] * scale;
            sum[j] += hi[j] - leaving[j];
        }
    }
}

// One vertical pass streamed down a tile: input rows [first, end) arrive in order into a ring that holds
// every row the running sum still needs; output rows [outFirst, outEnd) leave in order.
struct VerticalPass {
    AxisBox box;
    int first = 0, end = 0;
    int outFirst = 0, outEnd = 0;
    int next = 0; // the input row the next step takes in
    int ringRows = 0;
    std::ptrdiff_t stride = 0; // floats from one ring row to the next
    std::ptrdiff_t offset = 0; // of the tile's first column within a ring row
    float* ring = nullptr;
    float* sum = nullptr;

    float* slot(int r) const { return ring + static_cast<std::ptrdiff_t>(r % ringRows) * stride; }
    // Rows outside the input count as zero.
    const float* row(int r, const float* zero) const {
        return r >= first && r < end ? slot(r) + offset : zero;
    }
};

// The pixels of one tile: the column passes need the tile's own columns only, the row passes also the
// columns they reach on both sides; the column passes read rows above and below in the same way.
struct Tile {
    int x0, x1, y0, y1;
};

class TileBlur {
public:
    TileBlur(int w, int h, int channels, const BlurBoxes& boxes, const BlurRows& rows, int maxCols)
        : h_(h), channels_(channels), boxes_(boxes), rows_(rows), x_(axisBox(boxes.widthX)),
          y_(axisBox(boxes.widthY)), w_(w) {
        const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(maxCols) * channels;
        const std::ptrdiff_t loadedLen =
            static_cast<std::ptrdiff_t>(std::min(w, maxCols + 2 * margin())) * channels;
        std::ptrdiff_t floats = 0;
        if (y_.on) {
            passes_.resize(static_cast<std::size_t>(boxes.passes));
            for (std::size_t i = 0; i < passes_.size(); ++i) {
                VerticalPass& p = passes_[i];
                p.box = y_;
                // The row passes fill a block of rows at once before the first of them is taken in.
                p.ringRows = (2 * y_.inner + 6 + kBlurRowBlock - 1) / kBlurRowBlock * kBlurRowBlock;
                p.stride = i == 0 ? loadedLen : len;
                floats += p.ringRows * p.stride + len;
            }
        }
        const std::ptrdiff_t rowFloats = x_.on ? loadedLen * kBlurRowBlock * (y_.on ? 2 : 3) : len;
        // Every ring row is written before it is read, and every sum is cleared per tile.
        const std::size_t bytes =
            static_cast<std::size_t>(floats + rowFloats + len + kStorePixels * channels) * 4;
        // Pixel memory: a block released by an earlier blur is handed out again without fresh page faults.
        store_ = {allocatePixels(bytes), Release{bytes}};
        float* p = reinterpret_cast<float*>(store_.get());
        for (auto& pass : passes_) {
            pass.ring = p;
            p += pass.ringRows * pass.stride;
            pass.sum = p;
            p += len;
        }
        rowsIn_ = p;
        p += rowFloats;
        zero_ = p;
        std::fill_n(zero_, len, 0.0f);
        final_ = p + len;
    }

    void run(const Tile& t) {
        const int cols = t.x1 - t.x0;
        const std::ptrdiff_t len = static_cast<std::ptrdiff_t>(cols) * channels_;
        const int lx0 = std::max(0, t.x0 - margin());
        const int loaded = std::min(w_, t.x1 + margin()) - lx0;
        const std::ptrdiff_t loadedLen = static_cast<std::ptrdiff_t>(loaded) * channels_;
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(t.x0 - lx0) * channels_;
        // Rows each pass needs, from the last pass back to the first.
        int first = t.y0, end = t.y1;
        for (std::size_t i = passes_.size(); i-- > 0;) {
            VerticalPass& p = passes_[i];
            p.outFirst = first;
            p.outEnd = end;
            first = std::max(0, first - y_.reach);
            end = std::min(h_, end + y_.reach);
            p.first = first;
            p.end = end;
            p.next = first;
            p.offset = i == 0 ? offset : 0;
            std::fill_n(p.sum, len, 0.0f);
        }
        len_ = len;
        x0_ = t.x0;
        // Blocks of rows that sit in consecutive ring rows.
        for (int y = first; y < end;) {
            const int count = std::min(kBlurRowBlock - y % kBlurRowBlock, end - y);
            if (x_.on) {
                for (int r = 0; r < count; ++r)
                    rows_.load(rows_.context, lx0, loaded, y + r, rowsIn_ + r * loadedLen);
                if (passes_.empty()) {
                    float* out = rowsIn_ + 2 * kBlurRowBlock * loadedLen;
                    blurRowBlock(rowsIn_, out, loadedLen, count, loaded, channels_, boxes_);
                    for (int r = 0; r < count; ++r)
                        rows_.store(rows_.context, t.x0, cols, y + r, out + r * loadedLen + offset);
                } else {
                    const VerticalPass& p = passes_[0];
                    blurRowBlock(rowsIn_, p.slot(y), p.stride, count, loaded, channels_, boxes_);
                }
            } else {
                for (int r = 0; r < count; ++r) {
                    float* row = passes_.empty() ? rowsIn_ : passes_[0].slot(y + r);
                    rows_.load(rows_.context, t.x0, cols, y + r, row);
                    if (passes_.empty()) rows_.store(rows_.context, t.x0, cols, y + r, row);
                }
            }
            for (int r = 0; r < count && !passes_.empty(); ++r)
                step(0);
            y += count;
        }
        // Past the last input row each pass goes on over zero rows until its last output is out.
        for (std::size_t i = 0; i < passes_.size(); ++i)
            while (passes_[i].next - passes_[i].box.inner - 1 < passes_[i].outEnd)
                step(i);
    }

private:
    int margin() const { return x_.on ? boxes_.passes * x_.reach : 0; }

    // Takes input row `next` of pass i (already in its ring, or zero past the input) into the running sum
    // and hands the output row this completes to the next pass, or to `store` after the last.
    void step(std::size_t i) {
        VerticalPass& p = passes_[i];
        const int r = p.next++;
        const int y = r - p.box.inner - 1;
        const bool wanted = y >= p.outFirst && y < p.outEnd;
        const bool last = i + 1 == passes_.size();
        const float* hi = p.row(r, zero_);
        const float* leaving = p.row(y - p.box.inner, zero_);
        const float* lo = p.row(y - p.box.inner - 1, zero_);
        if (wanted && last) {
            // The finished row goes out in pieces that stay in the first-level cache until stored.
            const std::ptrdiff_t piece = kStorePixels * channels_;
            for (std::ptrdiff_t j = 0; j < len_; j += piece) {
                const int n = static_cast<int>(std::min(piece, len_ - j));
                verticalStep(p.sum + j, final_, hi + j, leaving + j, lo + j, n, p.box.edge, p.box.scale);
                rows_.store(rows_.context, x0_ + static_cast<int>(j / channels_), n / channels_, y, final_);
            }
            return;
        }
        verticalStep(p.sum, wanted ? passes_[i + 1].slot(y) : nullptr, hi, leaving, lo,
                     static_cast<int>(len_), p.box.edge, p.box.scale);
        if (wanted) step(i + 1);
    }

    static constexpr int kStorePixels = 256;

    int h_, channels_;
    const BlurBoxes& boxes_;
    const BlurRows& rows_;
    AxisBox x_, y_;
    int w_;
    std::vector<VerticalPass> passes_;
    struct Release {
        std::size_t bytes;
        void operator()(std::uint32_t* p) const noexcept { releasePixels(p, bytes); }
    };
    std::unique_ptr<std::uint32_t, Release> store_{nullptr, Release{0}};
    float* rowsIn_ = nullptr;
    float* zero_ = nullptr;
    float* final_ = nullptr;
    std::ptrdiff_t len_ = 0; // floats of a tile row
    int x0_ = 0;
};

// Rows in flight per tile: wide tiles read the picture in long runs and read few columns twice, narrower
// ones keep each thread's share of the shared cache. Wide boxes get tiles up to kMostTileBytes, so the
// columns read beside a tile stay fewer than its own.
constexpr std::size_t kOneThreadTileBytes = 8 << 20;
constexpr std::size_t kTileBytes = 2 << 20;
constexpr std::size_t kMostTileBytes = 16 << 20;

// Tiles as wide as the cache budget allows; with a pool about three a thread, about square, so the columns
// and rows that tiles read again beside them stay a small share of the work.
BlurTiling chooseTiles(int w, int h, int channels, const BlurBoxes& boxes, const AxisBox& x, const AxisBox& y,
                       BlurTiling given) {
    const int threads = parallelThreadCount();
    const int mx = x.on ? boxes.passes * x.reach : 0;
    const int my = y.on ? boxes.passes * y.reach : 0;
    int strips = 1, bands = 1;
    if (y.on) {
        const std::size_t rowsInFlight = static_cast<std::size_t>(boxes.passes) * (2 * y.inner + 9) + 1;
        const std::size_t budget = threads == 1 ? kOneThreadTileBytes : kTileBytes;
        const std::size_t perColumn = rowsInFlight * channels * sizeof(float);
        const std::size_t wanted =
            std::max({budget / perColumn, 4 * static_cast<std::size_t>(mx), std::size_t{64}});
        const int cols = static_cast<int>(std::min(
            {wanted, std::max(kMostTileBytes / perColumn, std::size_t{64}), static_cast<std::size_t>(w)}));
        strips = (w + cols - 1) / cols;
    }
    // A caller that gives the rows shares the work out itself.
    if (threads > 1 && given.rows <= 0) {
        const int target = 3 * threads;
        if (y.on) {
            const int most = std::max(strips, w / std::max(64, 8 * mx));
            const int square = static_cast<int>(std::lround(std::sqrt(target * static_cast<double>(w) / h)));
            strips = std::clamp(square, strips, most);
        }
        bands = std::clamp((target + strips - 1) / strips, 1, std::max(1, h / std::max(16, 8 * my)));
    }
    return {given.columns > 0 ? given.columns : (w + strips - 1) / strips,
            given.rows > 0 ? given.rows : (h + bands - 1) / bands};
}

} // namespace

void boxBlurRows(int w, int h, int channels, const BlurBoxes& boxes, const BlurRows& rows,
                 BlurTiling tiling) {
    if (w <= 0 || h <= 0 || channels <= 0) return;
    const AxisBox x = axisBox(boxes.widthX), y = axisBox(boxes.widthY);
    const BlurTiling tiles = chooseTiles(w, h, channels, boxes, x, y, tiling);
    const int cols = std::min(w, tiles.columns), bandRows = std::min(h, tiles.rows);
    const int strips = (w + cols - 1) / cols;
    const int bands = (h + bandRows - 1) / bandRows;
    parallelFor(0, strips * bands, [&](int t0, int t1) {
        TileBlur blur(w, h, channels, boxes, rows, cols);
        for (int t = t0; t < t1; ++t) {
            const int strip = t % strips, band = t / strips;
            blur.run({strip * cols, std::min(w, (strip + 1) * cols), band * bandRows,
                      std::min(h, (band + 1) * bandRows)});
        }
    });
}

} // namespace rt::filters
