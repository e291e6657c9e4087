#pragma once

#include "runtime/filters/FilterGeometry.h"

#include <cstddef>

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

// Rows at once keep several running sums in flight.
constexpr int kBlurRowBlock = 4;

// The row passes over `count` rows of w × channels floats in `scratch` (room for 2 × kBlurRowBlock rows,
// each w × channels floats apart), the last pass writing into `out`, rows `outRows` floats apart.
void blurRowBlock(float* scratch, float* out, std::ptrdiff_t outRows, int count, int w, int channels,
                  const BlurBoxes& boxes);

// How the picture is cut into tiles that are blurred on their own: `columns` × `rows` pixels each; 0 picks
// a size whose rows in flight stay in cache and, when `rows` is 0, that shares the work among the pool's
// threads (a caller giving `rows` shares it out itself).
struct BlurTiling {
    int columns = 0;
    int rows = 0;
};

// A tile reads and writes short pieces of rows far apart, which the hardware does not fetch ahead on its own:
// loads and stores ask for the piece this many rows further down.
constexpr int kBlurPrefetchRows = 2;

template <bool ForWrite> inline void prefetchBytes(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t i = 0; i < bytes; i += 64)
        __builtin_prefetch(c + i, ForWrite ? 1 : 0);
}

// The pixel rows a blur reads and writes, as plain function pointers so the kernel is compiled once.
struct BlurRows {
    void* context;
    void (*load)(void* context, int x0, int cols, int y, float* values);
    void (*store)(void* context, int x0, int cols, int y, const float* values);
};

void boxBlurRows(int w, int h, int channels, const BlurBoxes& boxes, const BlurRows& rows,
                 BlurTiling tiling = {});

// Blurs a w × h image of `channels` interleaved floats per pixel: `boxes.passes` box passes of width widthX
// along rows, then along columns, with zero beyond the image. A fractional width weights the two end taps
// by its fraction, so the box covers exactly `width` pixels; a width of 0 leaves that axis alone.
// `load(x0, cols, y, values)` fills `cols` pixels of row y from column x0 (cols × channels floats);
// `store(x0, cols, y, values)` takes the blurred ones, so conversions fuse with the first and last pass.
// Rows are streamed through the passes tile by tile, so no plane of the picture is held; a tile reads the
// pixels around it again, so `store` must not write where `load` reads. Both are called from several
// threads at once, for different tiles.
template <class Load, class Store>
void boxBlur(int w, int h, int channels, const BlurBoxes& boxes, const Load& load, const Store& store,
             BlurTiling tiling = {}) {
    struct Calls {
        const Load& load;
        const Store& store;
    } calls{load, store};
    const BlurRows rows{
        &calls,
        [](void* c, int x0, int cols, int y, float* v) { static_cast<Calls*>(c)->load(x0, cols, y, v); },
        [](void* c, int x0, int cols, int y, const float* v) {
            static_cast<Calls*>(c)->store(x0, cols, y, v);
        }};
    boxBlurRows(w, h, channels, boxes, rows, tiling);
}

} // namespace rt::filters
