// Our box blur against OpenCV's `blur` at a photo size and a camera size, one and three passes, with the
// same thread count on both sides: every thread the process may use, and one thread on one CPU.
#include "../bench_setup.h"
#include "../comparison_table.h"
#include "runtime/filters/Filters.h"
#include "runtime/parallel/ParallelFor.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <random>
#include <string>

using namespace rt;

namespace {

constexpr int kBoxWidth = 21; // a radius-10 box

// An opaque noisy picture; the blur's cost does not depend on the content.
PixelBuffer::Ptr picture(int w, int h) {
    auto b = PixelBuffer::create(w, h, kOpaqueBlack);
    std::mt19937 rng(5);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = b->row(y);
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
    }
    return b;
}

cv::Mat matOf(PixelBuffer& b) {
    return cv::Mat(b.height(), b.width(), CV_8UC4, b.bits(), static_cast<std::size_t>(b.stridePixels()) * 4);
}

// Arguments: width, height, passes, one core (1) or every CPU (0).
void BM_BoxBlur_Ours(benchmark::State& state) {
    std::optional<bench::OneCore> pinned;
    if (state.range(3)) pinned.emplace();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const BlurFilter f{kBoxWidth, kBoxWidth, static_cast<int>(state.range(2))};
    const auto src = picture(w, h);
    const QRect out = filterWriteRect(f, src->rect());
    auto dst = PixelBuffer::create(out.width(), out.height(), kTransparent);
    for (auto _ : state) {
        runFilter(f, *src, src->rect(), *dst, -out.topLeft());
        benchmark::DoNotOptimize(dst->bits());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
    bench::reportThreads(state);
}

// The peer gets the zero margin our blur grows into up front, outside the timing.
void BM_BoxBlur_OpenCV(benchmark::State& state) {
    std::optional<bench::OneCore> pinned;
    if (state.range(3)) pinned.emplace();
    cv::setNumThreads(rt::parallelThreadCount());
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int passes = static_cast<int>(state.range(2));
    const BlurFilter f{kBoxWidth, kBoxWidth, passes};
    const auto src = picture(w, h);
    const QRect out = filterWriteRect(f, src->rect());
    cv::Mat padded;
    cv::copyMakeBorder(matOf(*src), padded, -out.top(), out.bottom() - src->rect().bottom(), -out.left(),
                       out.right() - src->rect().right(), cv::BORDER_CONSTANT, cv::Scalar::all(0));
    cv::Mat a, b;
    const cv::Size k(kBoxWidth, kBoxWidth);
    for (auto _ : state) {
        cv::blur(padded, a, k, cv::Point(-1, -1), cv::BORDER_CONSTANT);
        for (int p = 1; p < passes; ++p) {
            cv::blur(a, b, k, cv::Point(-1, -1), cv::BORDER_CONSTANT);
            cv::swap(a, b);
        }
        benchmark::DoNotOptimize(a.data);
    }
    state.SetItemsProcessed(state.iterations() * w * h);
    bench::reportThreads(state, cv::getNumThreads());
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{1000, 750}, std::pair{4000, 3000}})
        for (const int passes : {1, 3})
            for (const int oneCore : {0, 1})
                b->Args({w, h, passes, oneCore});
    b->ArgNames({"w", "h", "passes", "one_core"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BoxBlur_Ours)->Apply(sizes);
BENCHMARK(BM_BoxBlur_OpenCV)->Apply(sizes);

int main(int argc, char** argv) {
    return bench::runComparisons(argc, argv);
}
