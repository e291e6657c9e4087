#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelBuffer.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <random>

using namespace rt;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 750;

PixelBuffer::Ptr picture(unsigned seed, bool translucent, int width = kWidth, int height = kHeight) {
    auto b = PixelBuffer::create(width, height, kTransparent);
    std::mt19937 rng(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = translucent ? rng() & 0xFF : 0xFF;
            b->row(y)[x] = premultiply((a << 24) | (rng() & 0xFFFFFFu));
        }
    return b;
}

// Draws a translucent layer over an opaque backdrop with each mode, as the renderer composites layers.
void BM_DrawBlendMode(benchmark::State& state) {
    const auto mode = static_cast<BlendMode>(state.range(0));
    const auto backdrop = picture(1, false);
    const auto layer = picture(2, true);
    auto dst = PixelBuffer::create(kWidth, kHeight, kTransparent);
    for (auto _ : state) {
        state.PauseTiming();
        dst->copyPixels(*backdrop, backdrop->rect(), {0, 0});
        state.ResumeTiming();
        dst->draw(*layer, {}, 0.8, mode);
        benchmark::DoNotOptimize(dst->bits());
    }
    state.SetLabel(std::string(blendModeName(mode)));
}

// The layer composited over the backdrop row by row at layer alpha 0.8, as the renderer composites layers.
void compositeRows(BlendMode mode, PixelBuffer& backdrop, const PixelBuffer& layer) {
    for (int y = 0; y < backdrop.height(); ++y)
        compositeRow(mode, backdrop.row(y), layer.row(y), backdrop.width(), 0.8f);
}

// One core compositing a translucent layer over an opaque backdrop; range(1) is the picture's width (¾ of
// it tall).
void BM_CompositeRowSingleThread(benchmark::State& state) {
    const auto mode = static_cast<BlendMode>(state.range(0));
    const int w = static_cast<int>(state.range(1));
    const auto backdrop = picture(1, false, w, w * 3 / 4);
    const auto layer = picture(2, true, w, w * 3 / 4);
    for (auto _ : state) {
        compositeRows(mode, *backdrop, *layer);
        benchmark::DoNotOptimize(backdrop->bits());
    }
    state.SetLabel(std::string(blendModeName(mode)));
    state.SetBytesProcessed(state.iterations() * backdrop->width() * backdrop->height() * 4);
}

// The same over a translucent backdrop, which takes the blend's full form; the backdrop is put back before
// each pass, since compositing makes it more opaque.
void BM_CompositeRowOverTranslucentSingleThread(benchmark::State& state) {
    const auto mode = static_cast<BlendMode>(state.range(0));
    const int w = static_cast<int>(state.range(1));
    const auto original = picture(1, true, w, w * 3 / 4);
    const auto layer = picture(2, true, w, w * 3 / 4);
    auto backdrop = PixelBuffer::create(original->width(), original->height(), kTransparent);
    for (auto _ : state) {
        state.PauseTiming();
        backdrop->copyPixels(*original, original->rect(), {0, 0});
        state.ResumeTiming();
        compositeRows(mode, *backdrop, *layer);
        benchmark::DoNotOptimize(backdrop->bits());
    }
    state.SetLabel(std::string(blendModeName(mode)));
    state.SetBytesProcessed(state.iterations() * backdrop->width() * backdrop->height() * 4);
}

// The memory floor of the same work: both rows read and one written, with the cheapest per-byte operation
// (a byte-wise maximum) in its place; 16-byte vectors, or 32-byte ones as the blend rows use where the
// processor has them.
void maxRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    auto* d = reinterpret_cast<__m128i*>(dst);
    const auto* s = reinterpret_cast<const __m128i*>(src);
    for (int i = 0; i < n / 4; ++i)
        _mm_store_si128(d + i, _mm_max_epu8(_mm_load_si128(d + i), _mm_load_si128(s + i)));
}

__attribute__((target("avx2"))) void maxRowWide(std::uint32_t* dst, const std::uint32_t* src, int n) {
    auto* d = reinterpret_cast<__m256i*>(dst);
    const auto* s = reinterpret_cast<const __m256i*>(src);
    for (int i = 0; i < n / 8; ++i)
        _mm256_storeu_si256(d + i, _mm256_max_epu8(_mm256_loadu_si256(d + i), _mm256_loadu_si256(s + i)));
}

template <void (*Row)(std::uint32_t*, const std::uint32_t*, int)> void runFloor(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = w * 3 / 4;
    const auto backdrop = picture(1, false, w, h);
    const auto layer = picture(2, true, w, h);
    for (auto _ : state) {
        for (int y = 0; y < h; ++y)
            Row(backdrop->row(y), layer->row(y), w);
        benchmark::DoNotOptimize(backdrop->bits());
    }
    state.SetBytesProcessed(state.iterations() * w * h * 4);
}

void BM_CompositeFloorSingleThread(benchmark::State& state) {
    runFloor<maxRow>(state);
}

void BM_CompositeFloorWideSingleThread(benchmark::State& state) {
    if (!__builtin_cpu_supports("avx2")) {
        state.SkipWithError("no 32-byte vectors on this processor");
        return;
    }
    runFloor<maxRowWide>(state);
}

void BM_DrawScaledSmooth(benchmark::State& state) {
    const auto src = picture(3, false);
    auto dst = PixelBuffer::create(kWidth, kHeight, kTransparent);
    QTransform m;
    m.translate(500, 375);
    m.rotate(10);
    m.scale(state.range(0) / 100.0, state.range(0) / 100.0);
    m.translate(-500, -375);
    for (auto _ : state) {
        dst->draw(*src, m, 1.0, BlendMode::Normal, std::nullopt, true);
        benchmark::DoNotOptimize(dst->bits());
    }
}

} // namespace

BENCHMARK(BM_DrawBlendMode)->DenseRange(0, kBlendModeCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompositeRowSingleThread)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kBlendModeCount - 1, 1), {1000, 4000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositeRowOverTranslucentSingleThread)
    ->ArgsProduct({{1, 3, 4, 6, 9, 10, 11, 12, 13}, {1000, 4000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositeFloorSingleThread)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositeFloorWideSingleThread)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScaledSmooth)->Arg(110)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
