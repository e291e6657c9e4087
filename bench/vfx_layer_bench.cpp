// The VFX layer's builds as the panel runs them: the preview build of every preset (each slider release)
// on a 540 × 960 stage over a 1000 × 750 document holding a text layer and an HDR layer, and Done (both
// passes) of every preset, with an image library's version of the twirl preset's work beside them.
// Budgets: a preview build within 16 ms, Done within 120 ms.
#include "app_stage.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ModalWindow.h"

#ifdef LUMIVEX_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The app with the photo, a text layer and an HDR layer in place and the VFX panel open.
class Stage : public bench::AppStage {
public:
    Stage() {
        openPhoto(QSize(1000, 750));
        select("EffectsList", 0);
        tap("PopText_Done");
        closeWindows();
        select("EffectsList", 16);
        select("PopHDR_EffectsList", 2);
        tap("PopHDR_Done");
        closeWindows();
        select("EffectsList", 11);
    }

    void choose(int preset) {
        // Set from code so that nothing fires: the benchmark runs the build itself.
        app().PopVFX_EffectsList->setSelectedIndex(preset);
        app().VFX_Effectschange();
    }

private:
    void closeWindows() {
        for (rt::ModalWindow* w : rt::ModalWindow::openWindows(host().stage()))
            require(w->buttons().at(0)->userTap(), "window button");
        host().settle();
    }
};

Stage& stage() {
    return bench::heldStage<Stage>();
}

void BM_VfxPreviewBuild(benchmark::State& state) {
    Stage& s = stage();
    s.choose(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.app().PopVFX_valueChange(false);
        benchmark::DoNotOptimize(s.app().VFXInvert_Bitmap_Small.get());
    }
    bench::reportThreads(state);
}
BENCHMARK(BM_VfxPreviewBuild)->DenseRange(-1, 15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VfxDoneBuild(benchmark::State& state) {
    Stage& s = stage();
    s.choose(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.app().PopVFX_valueChange(true);
        benchmark::DoNotOptimize(s.app().VFXInvert_Bitmap_Large.get());
    }
    bench::reportThreads(state);
}
BENCHMARK(BM_VfxDoneBuild)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef LUMIVEX_BENCH_OPENCV
// The twirl preset's own work done with an image library on the preview's 540 × 405 pixels: copy the
// snapshot, shrink the 512 × 512 map to the patch, soften it, warp the patch through it (our build only
// lays the map in a live filter; the peer warps at once, so it does more), and feather the patch with three
// soft elliptic masks multiplied into all four channels.
void BM_PeerWarpPatch(benchmark::State& state) {
    cv::setNumThreads(rt::parallelThreadCount());
    const cv::Size size(540, 405);
    cv::Mat snapshot(size, CV_8UC4);
    cv::randu(snapshot, 0, 255);
    cv::Mat effect(512, 512, CV_8UC3);
    cv::randu(effect, 0, 255);
    const int side = 409;
    for (auto _ : state) {
        cv::Mat member = snapshot.clone();
        cv::Mat map;
        cv::resize(effect, map, cv::Size(side, side), 0, 0, cv::INTER_AREA);
        for (int pass = 0; pass < 3; ++pass)
            cv::blur(map, map, cv::Size(20, 20));
        cv::Mat fx(side, side, CV_32F), fy(side, side, CV_32F);
        for (int y = 0; y < side; ++y) {
            const cv::Vec3b* m = map.ptr<cv::Vec3b>(y);
            for (int x = 0; x < side; ++x) {
                fx.at<float>(y, x) = x + (m[x][2] - 128) * 216.0f / 256;
                fy.at<float>(y, x) = y + (m[x][1] - 128) * 162.0f / 256;
            }
        }
        cv::Mat patch = member(cv::Rect(0, 0, std::min(side, size.width), std::min(side, size.height)));
        cv::Mat warped;
        cv::remap(patch.clone(), warped, fx(cv::Rect(0, 0, patch.cols, patch.rows)),
                  fy(cv::Rect(0, 0, patch.cols, patch.rows)), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        warped.copyTo(patch);
        for (int mask = 0; mask < 3; ++mask) {
            cv::Mat alpha(size, CV_8U, cv::Scalar(0));
            cv::ellipse(alpha, cv::Point(side / 2, side / 2), cv::Size(side / 2, side / 2), 0, 0, 360,
                        cv::Scalar(255), cv::FILLED);
            cv::blur(alpha, alpha, cv::Size(21, 21));
            cv::Mat alpha4;
            cv::merge(std::vector<cv::Mat>(4, alpha), alpha4);
            cv::multiply(member, alpha4, member, 1.0 / 255);
        }
        benchmark::DoNotOptimize(member.data);
    }
    bench::reportThreads(state, cv::getNumThreads());
}
BENCHMARK(BM_PeerWarpPatch)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, bench::releaseStage<Stage>);
}
