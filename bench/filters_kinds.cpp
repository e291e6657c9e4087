/*
 * Times one filter of each kind on the same generated picture, without the app or a window. Each
 * benchmark function only fills in a filter and passes it to runKind, which builds the source and
 * destination before the timed loop and then runs the filter over and over into that one
 * destination. No state passes between benchmarks, so they can run in any order or singly.
 */
#include "runtime/filters/Filters.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace rt;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 750;

// An opaque photo-sized picture with a transparent border band, so mask filters have edges to work on.
PixelBuffer::Ptr picture() {
    auto b = PixelBuffer::create(kWidth, kHeight, kTransparent);
    // The fixed seed gives identical pixels on each call, so timings compare between runs and
    // between filters.
    std::mt19937 rng(1);
    for (int y = 0; y < kHeight; ++y) {
        std::uint32_t* row = b->row(y);
        for (int x = 0; x < kWidth; ++x) {
            // Opaque pixels span x 41 to 959 and y 41 to 709, that is 919 × 669 of them.
            const bool inside = x > 40 && x < kWidth - 40 && y > 40 && y < kHeight - 40;
            row[x] = inside ? (0xFF000000u | (rng() & 0xFFFFFFu)) : 0u;
        }
    }
    return b;
}

void runKind(benchmark::State& state, const Filter& f) {
    const auto src = picture();
    const QRect out = filterWriteRect(f, src->rect());
    auto dst = PixelBuffer::create(out.width(), out.height(), kTransparent);
    for (auto _ : state) {
        // The offset puts the source origin inside the grown output: if out starts at (-30, -30),
        // source pixel (0, 0) lands at (30, 30).
        runFilter(f, *src, src->rect(), *dst, -out.topLeft());
        benchmark::DoNotOptimize(dst->bits());
    }
    // Counts the 750,000 source pixels per run, not the larger output, so rates compare across
    // filters that grow differently.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_BoxBlurRadius10Quality3(benchmark::State& s) {
    runKind(s, BlurFilter{21, 21, 3});
}
void BM_BlurWidth10Quality1(benchmark::State& s) {
    runKind(s, BlurFilter{10, 10, 1});
}
void BM_ColorMatrix(benchmark::State& s) {
    runKind(s, ColorMatrixFilter{
                   {0.3, 0.59, 0.11, 0, 10, 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, -10, 0, 0, 0, 1, 0}});
}
void BM_Convolution3x3(benchmark::State& s) {
    ConvolutionFilter f;
    f.matrix = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    runKind(s, f);
}
void BM_DisplacementMap(benchmark::State& s) {
    DisplacementMapFilter f;
    f.mapBitmap = picture();
    f.scaleX = f.scaleY = 30;
    f.mode = DisplacementMode::Clamp;
    runKind(s, f);
}
void BM_DropShadow(benchmark::State& s) {
    runKind(s, DropShadowFilter{});
}
void BM_Glow(benchmark::State& s) {
    runKind(s, GlowFilter{});
}
void BM_Bevel(benchmark::State& s) {
    runKind(s, BevelFilter{});
}
void BM_GradientBevel(benchmark::State& s) {
    GradientBevelFilter f;
    // Both stops at 128 have alpha 0, so the middle of the ramp is transparent.
    f.gradient = {{0xFFFFFF, 0xFF0000, 0x000000, 0x000000}, {1, 0, 0, 1}, {0, 128, 128, 255}};
    runKind(s, f);
}
void BM_GradientGlow(benchmark::State& s) {
    GradientGlowFilter f;
    f.type = BevelType::Outer;
    f.gradient = {{0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 1, 1}, {0, 64, 128, 255}};
    runKind(s, f);
}

} // namespace

// Wall time is reported because filter work may be spread over several threads, which the main
// thread's CPU time would miss.
BENCHMARK(BM_BoxBlurRadius10Quality3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlurWidth10Quality1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColorMatrix)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convolution3x3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DisplacementMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DropShadow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Glow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GradientBevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GradientGlow)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
