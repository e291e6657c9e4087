#pragma once

#include "runtime/filters/FilterGeometry.h"
#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace rt::filters {

// Where a pass reads and writes: lane j of vector i in row r sits at base + r·rows + i·step + j.
struct BoxLanes {
    const float* in;
    std::ptrdiff_t inStep;
    std::ptrdiff_t inRows;
    float* out;
    std::ptrdiff_t outStep;
    std::ptrdiff_t outRows;
};

// One box pass over `n` vectors of `len` floats, in each of `rowCount` independent rows (`in` ≠ `out`).
void boxPass(const BoxLanes& lanes, int rowCount, int n, int len, double width);

// Rows at once keep several running sums in flight; columns per band stay in cache.
constexpr int kBlurRowBlock = 4;
constexpr int kBlurBandColumns = 8;

// The row passes over `count` rows of w × channels floats in `scratch` (room for 2 × kBlurRowBlock rows),
// the last pass writing into `out`; rows are w × channels floats apart in both.
void blurRowBlock(float* scratch, float* out, int count, int w, int channels, const BlurBoxes& boxes);

// The column passes over columns [x0, x0 + cols) of the plane; returns the result, rows cols × channels
// floats apart, inside `scratch` (room for 2 × h × kBlurBandColumns × channels floats).
const float* blurBand(const float* plane, int w, int h, int channels, int x0, int cols,
                      const BlurBoxes& boxes, float* scratch);

// Blurs a w × h image of `channels` interleaved floats per pixel: `boxes.passes` box passes of width widthX
// along rows, then along columns, with zero beyond the image. A fractional width weights the two end taps
// by its fraction, so the box covers exactly `width` pixels. `load(y, row)` fills row y (w × channels
// floats); `store(x0, cols, y, values)` takes `cols` pixels of row y from column x0, so conversions fuse
// with the first and last pass.
template <class Load, class Store>
void boxBlur(int w, int h, int channels, const BlurBoxes& boxes, const Load& load, const Store& store) {
    if (w <= 0 || h <= 0) return;
    const std::size_t rowLen = static_cast<std::size_t>(w) * channels;
    // Every element is written by the row phase before the column phase reads it.
    const std::unique_ptr<float[]> plane(new float[rowLen * h]);
    const int blocks = (h + kBlurRowBlock - 1) / kBlurRowBlock;
    parallelFor(0, blocks, [&](int b0, int b1) {
        std::vector<float> scratch(boxes.widthX > 0 ? rowLen * kBlurRowBlock * 2 : 0);
        for (int block = b0; block < b1; ++block) {
            const int y0 = block * kBlurRowBlock;
            const int count = std::min(kBlurRowBlock, h - y0);
            float* dest = plane.get() + static_cast<std::size_t>(y0) * rowLen;
            float* rows = boxes.widthX > 0 ? scratch.data() : dest;
            for (int r = 0; r < count; ++r)
                load(y0 + r, rows + static_cast<std::size_t>(r) * rowLen);
            if (boxes.widthX > 0) blurRowBlock(rows, dest, count, w, channels, boxes);
        }
    });
    const int bands = (w + kBlurBandColumns - 1) / kBlurBandColumns;
    parallelFor(0, bands, [&](int b0, int b1) {
        std::vector<float> scratch(
            boxes.widthY > 0 ? static_cast<std::size_t>(h) * kBlurBandColumns * channels * 2 : 0);
        for (int band = b0; band < b1; ++band) {
            const int x0 = band * kBlurBandColumns;
            const int cols = std::min(kBlurBandColumns, w - x0);
            if (boxes.widthY > 0) {
                const float* v = blurBand(plane.get(), w, h, channels, x0, cols, boxes, scratch.data());
                const std::size_t len = static_cast<std::size_t>(cols) * channels;
                for (int y = 0; y < h; ++y)
                    store(x0, cols, y, v + y * len);
            } else {
                for (int y = 0; y < h; ++y)
                    store(x0, cols, y, plane.get() + y * rowLen + static_cast<std::size_t>(x0) * channels);
            }
        }
    });
}

// The same, in place on contiguous rows.
inline void boxBlur(float* data, int w, int h, int channels, const BlurBoxes& boxes) {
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
