#include "bench_setup.h"
#include "comparison_table.h"
#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelBuffer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// One core compositing a translucent layer over a backdrop, `w` wide and ¾ of it tall. Over a translucent
// backdrop the blend takes its full form; that backdrop is put back before each pass, since compositing
// makes it more opaque.
void compositeOneCore(benchmark::State& state, BlendMode mode, int w, bool translucentBackdrop) {
    const bench::OneCore pinned;
    const auto original = picture(1, translucentBackdrop, w, w * 3 / 4);
    const auto layer = picture(2, true, w, w * 3 / 4);
    auto backdrop = PixelBuffer::create(original->width(), original->height(), kTransparent);
    backdrop->copyPixels(*original, original->rect(), {0, 0});
    for (auto _ : state) {
        if (translucentBackdrop) {
            state.PauseTiming();
            backdrop->copyPixels(*original, original->rect(), {0, 0});
            state.ResumeTiming();
        }
        compositeRows(mode, *backdrop, *layer);
        benchmark::DoNotOptimize(backdrop->bits());
    }
    state.SetBytesProcessed(state.iterations() * backdrop->width() * backdrop->height() * 4);
    bench::reportThreads(state, 1);
}

// The memory floor of the same work on one core: the fastest of a memcpy of the layer's bytes over the
// backdrop and a loop that reads both rows and writes one with the cheapest per-byte operation (a byte-wise
// maximum) in 32-byte vectors, as the blend rows use where the processor has them.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void maxRowWide(std::uint32_t* dst, const std::uint32_t* src, int n) {
    auto* d = reinterpret_cast<__m256i*>(dst);
    const auto* s = reinterpret_cast<const __m256i*>(src);
    for (int i = 0; i < n / 8; ++i)
        _mm256_storeu_si256(d + i, _mm256_max_epu8(_mm256_loadu_si256(d + i), _mm256_loadu_si256(s + i)));
}
bool hasWideLoop() {
    return __builtin_cpu_supports("avx2");
}
#else
void maxRowWide(std::uint32_t*, const std::uint32_t*, int) {}
bool hasWideLoop() {
    return false;
}
#endif

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void floorOneCore(benchmark::State& state, int w) {
    const bench::OneCore pinned;
    const int h = w * 3 / 4;
    const auto backdrop = picture(1, false, w, h);
    const auto layer = picture(2, true, w, h);
    const bool wide = hasWideLoop();
    double copySeconds = 0, loopSeconds = 0;
    for (auto _ : state) {
        const double copy = secondsOf([&] {
            for (int y = 0; y < h; ++y)
                std::memcpy(backdrop->row(y), layer->row(y), static_cast<std::size_t>(w) * 4);
            benchmark::DoNotOptimize(backdrop->bits());
        });
        const double loop = !wide ? copy : secondsOf([&] {
            for (int y = 0; y < h; ++y)
                maxRowWide(backdrop->row(y), layer->row(y), w);
            benchmark::DoNotOptimize(backdrop->bits());
        });
        copySeconds += copy;
        loopSeconds += loop;
        state.SetIterationTime(std::min(copy, loop));
    }
    state.SetBytesProcessed(state.iterations() * w * h * 4);
    state.counters["memcpy_ms"] = benchmark::Counter(copySeconds * 1e3, benchmark::Counter::kAvgIterations);
    if (wide)
        state.counters["loop32_ms"] =
            benchmark::Counter(loopSeconds * 1e3, benchmark::Counter::kAvgIterations);
    bench::reportThreads(state, 1);
}

std::string sizeName(int w) {
    return std::to_string(w) + "x" + std::to_string(w * 3 / 4);
}

// Every mode over an opaque and over a translucent backdrop at two sizes, each beside the floor.
void registerComposites() {
    static const int translucentModes[] = {1, 3, 4, 6, 9, 10, 11, 12, 13};
    for (const int w : {1000, 4000}) {
        for (int m = 0; m < kBlendModeCount; ++m) {
            const auto mode = static_cast<BlendMode>(m);
            for (const bool translucent : {false, true}) {
                if (translucent && std::find(std::begin(translucentModes), std::end(translucentModes), m) ==
                                       std::end(translucentModes))
                    continue;
                const std::string name = std::string("BM_Composite_Ours/") +
                                         (translucent ? "over-translucent/" : "over-opaque/") +
                                         std::string(blendModeName(mode)) + "/" + sizeName(w);
                benchmark::RegisterBenchmark(name.c_str(), [mode, w, translucent](benchmark::State& s) {
                    compositeOneCore(s, mode, w, translucent);
                })->Unit(benchmark::kMillisecond);
            }
        }
        benchmark::RegisterBenchmark(("BM_Composite_Floor/" + sizeName(w)).c_str(),
                                     [w](benchmark::State& s) { floorOneCore(s, w); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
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
BENCHMARK(BM_DrawScaledSmooth)->Arg(110)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    registerComposites();
    return bench::runComparisons(argc, argv);
}
