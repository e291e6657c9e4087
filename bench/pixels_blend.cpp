#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelBuffer.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace rt;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 750;

PixelBuffer::Ptr picture(unsigned seed, bool translucent) {
    auto b = PixelBuffer::create(kWidth, kHeight, kTransparent);
    std::mt19937 rng(seed);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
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

void BM_CompositeRowSingleThread(benchmark::State& state) {
    const auto mode = static_cast<BlendMode>(state.range(0));
    const auto backdrop = picture(1, false);
    const auto layer = picture(2, true);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            compositeRow(mode, backdrop->row(y), layer->row(y), kWidth, 0.8f);
        benchmark::DoNotOptimize(backdrop->bits());
    }
    state.SetLabel(std::string(blendModeName(mode)));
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
BENCHMARK(BM_CompositeRowSingleThread)->DenseRange(0, kBlendModeCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScaledSmooth)->Arg(110)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
