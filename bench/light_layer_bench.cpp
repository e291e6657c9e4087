// Moving the light layer as the user does it: on a 1080 × 1920 stage over a 1000 × 750 photo (a 1080 × 810
// preview), the X slider is released at a new value, the panel rebuilds the preview member and the preview
// canvas renders its next frame; a Size change beside it. An image library's version of the same work
// runs beside them. Budget: one move within 8 ms.
#include "app_stage.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/List.h"

#ifdef LUMIVEX_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr QSize kStage(1080, 1920);
constexpr QSize kPhoto(1000, 750);
constexpr QSize kPreview(1080, 810);

// The app with the photo open and the light panel showing a chosen preset.
class Stage : public bench::AppStage {
public:
    Stage() : AppStage(onStage(kStage)) {
        openPhoto(kPhoto);
        select("EffectsList", 13);
        require(app().Editdisplay && app().Editdisplay->canvasWidth() == kPreview.width() &&
                    app().Editdisplay->canvasHeight() == kPreview.height(),
                "a 1080 × 810 preview");
    }

    void choose(int preset) {
        select("PopLight_EffectsList", preset);
        require(host().waitIdle(10000), "light picture decoded");
        require(app().Light_Bitmap_Small != nullptr, "light layer built");
        renderPreview();
    }

    // The user drags the X slider to `percent` and lets go there.
    void moveTo(double percent) { require(control("PopLight_X").userSlideTo(percent), "slide X"); }
    void resizeTo(double percent) { require(control("PopLight_Size").userSlideTo(percent), "slide Size"); }

    // The preview canvas's next frame, as its paint draws it.
    void renderPreview() {
        rt::CanvasWidget* preview = host().previewWidget();
        require(preview != nullptr, "preview widget");
        preview->renderIfChanged(); // what its paint draws, when the action has not drawn it already
        benchmark::DoNotOptimize(preview->frame());
    }

private:
    static drive::Options onStage(QSize size) {
        drive::Options options;
        options.stage = size;
        return options;
    }
};

Stage& stage() {
    return bench::heldStage<Stage>();
}

// Preset 0 (lens flare, faded at an ellipse, ADD) and preset 2 (a leak that keeps its own edges, ADD).
void BM_LightMove(benchmark::State& state) {
    Stage& s = stage();
    s.choose(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        s.moveTo(step++ % 2 ? 10 : 20);
        s.renderPreview();
    }
    bench::reportThreads(state);
}
BENCHMARK(BM_LightMove)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Size change, for comparison: the picture is built again from the light, not only placed.
void BM_LightResize(benchmark::State& state) {
    Stage& s = stage();
    s.choose(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        s.resizeTo(step++ % 2 ? 0 : 10);
        s.renderPreview();
    }
    bench::reportThreads(state);
}
BENCHMARK(BM_LightResize)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef LUMIVEX_BENCH_OPENCV
// The light as an image library lays it on the same frame: the 800 × 800 picture scaled to the preview's
// 864 × 864 and faded at the ellipse (alpha and colours times a radial ramp: full within 80 % of the
// radii, none at the ellipse), once; `rebuild` does that at every move too.
class PeerLight {
public:
    PeerLight() : photo_(kPreview.height(), kPreview.width(), CV_8UC4), source_(800, 800, CV_8UC4) {
        cv::randu(photo_, 0, 255);
        cv::randu(source_, 0, 255);
        build();
    }

    void build() {
        cv::resize(source_, light_, cv::Size(kSide, kSide), 0, 0, cv::INTER_LINEAR);
        cv::Mat fade(kSide, kSide, CV_8U);
        const float r = kSide / 2.0f;
        for (int y = 0; y < kSide; ++y) {
            auto* f = fade.ptr<std::uint8_t>(y);
            const float dy = (y + 0.5f - r) / r;
            for (int x = 0; x < kSide; ++x) {
                const float dx = (x + 0.5f - r) / r;
                const float d = std::sqrt(dx * dx + dy * dy);
                f[x] = cv::saturate_cast<std::uint8_t>(d <= 0.8f ? 255.0f : (1.0f - d) * 5 * 255);
            }
        }
        cv::Mat fade4;
        cv::merge(std::vector<cv::Mat>(4, fade), fade4);
        cv::multiply(light_, fade4, light_, 1.0 / 255);
    }

    // The frame again: the photo copied, the light added on it at its new left edge.
    void composite(int percent) {
        photo_.copyTo(frame_);
        const int left = percent * kPreview.width() / 100;
        const cv::Rect at(left, 0, std::min(kSide, kPreview.width() - left),
                          std::min(kSide, kPreview.height()));
        cv::Mat target = frame_(at);
        cv::add(target, light_(cv::Rect(0, 0, at.width, at.height)), target);
        benchmark::DoNotOptimize(frame_.data);
    }

private:
    static constexpr int kSide = 864;
    cv::Mat photo_;
    cv::Mat source_;
    cv::Mat light_;
    cv::Mat frame_;
};

void BM_PeerLightMove(benchmark::State& state) {
    const bool rebuild = state.range(0) != 0;
    cv::setNumThreads(rt::parallelThreadCount());
    PeerLight peer;
    int step = 0;
    for (auto _ : state) {
        if (rebuild) peer.build();
        peer.composite(step++ % 2 ? 10 : 20);
    }
    bench::reportThreads(state, cv::getNumThreads());
}
// 0: the frame only, as a move needs; 1: the light scaled and faded again as well.
BENCHMARK(BM_PeerLightMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, bench::releaseStage<Stage>);
}
