// Our blur, 3 × 3 convolution and colour matrix against OpenCV's equivalents on the same picture, with the
// same thread count on both sides: every thread the process may use (one_core:0), and one thread on one
// CPU (one_core:1); the convolution also at 4000 × 3000.
#include "../bench_setup.h"
#include "../comparison_table.h"
#include "runtime/filters/Filters.h"
#include "runtime/parallel/ParallelFor.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>

using namespace rt;

namespace {

// Both sides filter a picture of this size, and the throughput figures count its 750,000 pixels
// per iteration, even for the blur, which writes a larger result.
constexpr int kWidth = 1000;
constexpr int kHeight = 750;
constexpr int kBoxWidth = 21; // a radius-10 box
constexpr int kBlurPasses = 3;

const BlurFilter kBlur{kBoxWidth, kBoxWidth, kBlurPasses};
// Four rows of four weights and an offset. The three colour rows share the weights 0.3, 0.59 and
// 0.11, which add up to 1, so grey 100 becomes red 110, green 100, blue 90. The last row passes
// alpha through.
const ColorMatrixFilter kColorMatrix{
    {0.3, 0.59, 0.11, 0, 10, 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, -10, 0, 0, 0, 1, 0}};
// The weights add up to 1, so flat areas keep their value while edges are exaggerated: a centre of
// 100 among neighbours of 90 gives 500 - 360 = 140.
const std::array<double, 9> kSharpen{0, -1, 0, -1, 5, -1, 0, -1, 0};

ConvolutionFilter sharpen() {
    ConvolutionFilter f;
    f.matrix.assign(kSharpen.begin(), kSharpen.end());
    return f;
}

// An opaque photo-like picture: a sky gradient, soft discs with hard edges, and sensor-like noise; the discs
// are placed for 1000 × 750 and grow with the picture.
PixelBuffer::Ptr photo(int width = kWidth, int height = kHeight) {
    auto b = PixelBuffer::create(width, height, kOpaqueBlack);
    const float k = static_cast<float>(width) / kWidth;
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 6.0f);
    struct Disc {
        float x, y, r, red, green, blue;
    };
    const Disc discs[] = {{250, 500, 160, 200, 90, 40},
                          {620, 300, 120, 40, 160, 70},
                          {850, 600, 90, 230, 220, 200},
                          {120, 150, 60, 30, 40, 120}};
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = b->row(y);
        for (int x = 0; x < width; ++x) {
            const float t = static_cast<float>(y) / height;
            float rgb[3] = {90 + 100 * t, 140 + 60 * t, 230 - 90 * t};
            for (const Disc& d : discs) {
                const float dist = std::hypot(x - d.x * k, y - d.y * k);
                if (dist < d.r * k) {
                    const float shade = 1.0f - 0.4f * dist / (d.r * k);
                    rgb[0] = d.red * shade;
                    rgb[1] = d.green * shade;
                    rgb[2] = d.blue * shade;
                }
            }
            std::uint32_t p = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const int v = static_cast<int>(std::lround(std::clamp(rgb[c] + noise(rng), 0.0f, 255.0f)));
                p |= static_cast<std::uint32_t>(v) << (16 - 8 * c);
            }
            row[x] = p;
        }
    }
    return b;
}

// The buffer's own memory as four 8-bit channels in memory order B, G, R, A.
cv::Mat matOf(PixelBuffer& b) {
    // The Mat neither copies nor owns the pixels, so the buffer must outlive it. OpenCV takes the
    // row step in bytes, hence the stride times four.
    return cv::Mat(b.height(), b.width(), CV_8UC4, b.bits(), static_cast<std::size_t>(b.stridePixels()) * 4);
}

// Our result buffer for `f` on `src`, sized to the rectangle the filter writes.
PixelBuffer::Ptr runOurs(const Filter& f, const PixelBuffer& src) {
    const QRect out = filterWriteRect(f, src.rect());
    auto dst = PixelBuffer::create(out.width(), out.height(), kTransparent);
    // The offset moves the write rectangle's corner to (0, 0): were it to start at (-30, -30),
    // source pixel (0, 0) would land at (30, 30).
    runFilter(f, src, src.rect(), *dst, -out.topLeft());
    return dst;
}

// Our blur grows the picture, treating outside as transparent; the peer gets the same zero margin up front.
cv::Mat paddedForBlur(PixelBuffer& src) {
    const QRect out = filterWriteRect(kBlur, src.rect());
    cv::Mat padded;
    // QRect's bottom and right are inclusive on both rectangles, so their differences are exact
    // counts of added rows and columns. The padded picture thus has the size of our own result,
    // which the comparison relies on.
    cv::copyMakeBorder(matOf(src), padded, -out.top(), out.bottom() - src.rect().bottom(), -out.left(),
                       out.right() - src.rect().right(), cv::BORDER_CONSTANT, cv::Scalar::all(0));
    return padded;
}

// The passes alternate between the two Mats, so the result ends in a and b is scratch. Callers
// that keep both across iterations let OpenCV reuse their memory after the first.
void peerBlur(const cv::Mat& padded, cv::Mat& a, cv::Mat& b) {
    const cv::Size k(kBoxWidth, kBoxWidth);
    cv::blur(padded, a, k, cv::Point(-1, -1), cv::BORDER_CONSTANT);
    cv::blur(a, b, k, cv::Point(-1, -1), cv::BORDER_CONSTANT);
    cv::blur(b, a, k, cv::Point(-1, -1), cv::BORDER_CONSTANT);
}

cv::Mat peerSharpenKernel() {
    cv::Mat k(3, 3, CV_32F);
    for (int i = 0; i < 9; ++i)
        k.at<float>(i / 3, i % 3) = static_cast<float>(kSharpen[static_cast<std::size_t>(i)]);
    return k;
}

// Depth -1 keeps the output at 8 bits, saturated. filter2D does not flip the kernel, which makes
// no difference here because the kernel is symmetric. Alpha is filtered too, but stays 255 on an
// opaque picture as the weights add up to 1.
void peerConvolution(const cv::Mat& src, const cv::Mat& kernel, cv::Mat& dst) {
    cv::filter2D(src, dst, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
}

// Our rows are R, G, B, A over columns r, g, b, a, offset; the peer's channels are in memory order B, G, R,
// A.
cv::Mat peerColorMatrix() {
    // Maps each peer channel to our row and column. Peer row 0 is blue, so it reads our row 2: its
    // first weight is matrix[12], 0.11, and its offset is matrix[14], -10.
    const int order[4] = {2, 1, 0, 3};
    cv::Mat m(4, 5, CV_32F);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            m.at<float>(row, col) = static_cast<float>(kColorMatrix.matrix[order[row] * 5 + order[col]]);
        m.at<float>(row, 4) = static_cast<float>(kColorMatrix.matrix[order[row] * 5 + 4]);
    }
    return m;
}

// Largest difference of any channel of any pixel; both pictures must be the same size.
int maxDifference(PixelBuffer& ours, const cv::Mat& theirs) {
    const cv::Mat mine = matOf(ours);
    // 256 is more than two 8-bit channels can differ by, so a mismatch in size or type stands out
    // from a real result.
    if (mine.size() != theirs.size() || theirs.type() != CV_8UC4) return 256;
    cv::Mat diff;
    cv::absdiff(mine, theirs, diff);
    double worst = 0;
    // minMaxLoc needs a single channel when locating positions, and reshape(1) provides that view
    // without copying, with every channel as its own column.
    cv::minMaxLoc(diff.reshape(1), nullptr, &worst);
    return static_cast<int>(worst);
}

// Runs each filter once per side. The Mat a is reused, so each difference must be taken before the
// next peer call overwrites it.
std::string checkSameResults() {
    const auto src = photo();
    const cv::Mat srcMat = matOf(*src);
    cv::Mat a, b;
    peerBlur(paddedForBlur(*src), a, b);
    const int blur = maxDifference(*runOurs(kBlur, *src), a);
    peerConvolution(srcMat, peerSharpenKernel(), a);
    const int conv = maxDifference(*runOurs(sharpen(), *src), a);
    cv::transform(srcMat, a, peerColorMatrix());
    const int matrix = maxDifference(*runOurs(kColorMatrix, *src), a);
    return "blur " + std::to_string(blur) + ", convolution " + std::to_string(conv) + ", colour matrix " +
           std::to_string(matrix) + " (of 255)";
}

void runOursLoop(benchmark::State& state, const Filter& f, int width = kWidth, int height = kHeight) {
    const bench::OneCoreIf pinned(state.range(0) != 0);
    const auto src = photo(width, height);
    const QRect out = filterWriteRect(f, src->rect());
    auto dst = PixelBuffer::create(out.width(), out.height(), kTransparent);
    for (auto _ : state) {
        runFilter(f, *src, src->rect(), *dst, -out.topLeft());
        benchmark::DoNotOptimize(dst->bits());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
    bench::reportThreads(state);
}

// The peer's side of a row: the same CPUs as ours, and as many of OpenCV's threads as our pool has.
int peerThreads() {
    cv::setNumThreads(rt::parallelThreadCount());
    return cv::getNumThreads();
}

void BM_Blur_Ours(benchmark::State& state) {
    runOursLoop(state, kBlur);
}

// The zero margin is made once, outside the timing, so the peer's figure is its three passes alone.
void BM_Blur_OpenCV(benchmark::State& state) {
    const bench::OneCoreIf pinned(state.range(0) != 0);
    const int threads = peerThreads();
    const auto src = photo();
    const cv::Mat padded = paddedForBlur(*src);
    cv::Mat a, b;
    for (auto _ : state) {
        peerBlur(padded, a, b);
        benchmark::DoNotOptimize(a.data);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    bench::reportThreads(state, threads);
}

// Convolution rows take the picture's width and height after one_core.
void BM_Convolution3x3_Ours(benchmark::State& state) {
    runOursLoop(state, sharpen(), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
}

void BM_Convolution3x3_OpenCV(benchmark::State& state) {
    const bench::OneCoreIf pinned(state.range(0) != 0);
    const int threads = peerThreads();
    const auto src = photo(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const cv::Mat srcMat = matOf(*src);
    const cv::Mat kernel = peerSharpenKernel();
    cv::Mat dst;
    for (auto _ : state) {
        peerConvolution(srcMat, kernel, dst);
        benchmark::DoNotOptimize(dst.data);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1) * state.range(2));
    bench::reportThreads(state, threads);
}

void BM_ColorMatrix_Ours(benchmark::State& state) {
    runOursLoop(state, kColorMatrix);
}

void BM_ColorMatrix_OpenCV(benchmark::State& state) {
    const bench::OneCoreIf pinned(state.range(0) != 0);
    const int threads = peerThreads();
    const auto src = photo();
    const cv::Mat srcMat = matOf(*src);
    const cv::Mat m = peerColorMatrix();
    cv::Mat dst;
    for (auto _ : state) {
        cv::transform(srcMat, dst, m);
        benchmark::DoNotOptimize(dst.data);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    bench::reportThreads(state, threads);
}

void threadCounts(benchmark::internal::Benchmark* b) {
    b->ArgName("one_core")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void threadCountsAndSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"one_core", "width", "height"});
    for (const int oneCore : {0, 1})
        b->Args({oneCore, 1000, 750})->Args({oneCore, 4000, 3000});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Blur_Ours)->Apply(threadCounts);
BENCHMARK(BM_Blur_OpenCV)->Apply(threadCounts);
BENCHMARK(BM_Convolution3x3_Ours)->Apply(threadCountsAndSizes);
BENCHMARK(BM_Convolution3x3_OpenCV)->Apply(threadCountsAndSizes);
BENCHMARK(BM_ColorMatrix_Ours)->Apply(threadCounts);
BENCHMARK(BM_ColorMatrix_OpenCV)->Apply(threadCounts);

int main(int argc, char** argv) {
    benchmark::AddCustomContext("max difference", checkSameResults());
    return bench::runComparisons(argc, argv);
}
