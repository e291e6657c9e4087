// What the user waits for after letting go of a slider: the panel's build and the preview canvas's next
// frame, together. Every VFX and HDR preset, the light, smoke and imported-photo layers and the nine
// filter panels (each on the photo layer), over a 1000 × 750 photo on a 540 × 960 and a 1080 × 1920 stage
// (540 × 405 and 1080 × 810 previews), with the whole pool and pinned to one core. Each iteration
// releases the row's slider in turn at the value the panel or preset set and a tenth of its range beside
// it, so every iteration changes the value.
// Budget: every row within 16 ms on one core at 1080 × 1920.
#include "app_stage.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/Control.h"
#include "support/driver/AppHost.h"
#include "support/driver/Drive.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One slider of one panel, reached by the gestures of `setup` from a freshly opened photo.
struct Row {
    std::string name;
    std::string setup;
    std::string slider;
};

std::vector<Row> rows() {
    std::vector<Row> all;
    for (int preset = 0; preset < 16; ++preset)
        all.push_back({"vfx_" + std::to_string(preset),
                       "select EffectsList 11\nselect PopVFX_EffectsList " + std::to_string(preset),
                       "PopVFX_eye"});
    for (int preset = 0; preset < 17; ++preset)
        all.push_back({"hdr_" + std::to_string(preset),
                       "select EffectsList 16\nselect PopHDR_EffectsList " + std::to_string(preset),
                       "PopHDR_Blur"});
    for (const char* layer : {"Light", "Smoke"})
        for (const char* slider : {"X", "Size"})
            all.push_back({std::string(layer) + "_" + slider,
                           std::string("select EffectsList ") + (layer[0] == 'L' ? "13" : "12") +
                               "\nselect Pop" + layer + "_EffectsList 0\nwait",
                           std::string("Pop") + layer + "_" + slider});
    for (const char* slider : {"X", "Size"})
        all.push_back({std::string("Import_") + slider,
                       "select EffectsList 14\ntap PopImport_Pick\ngallery pick PICTURE\nwait",
                       std::string("PopImport_") + slider});
    const struct {
        const char* name;
        int entry;
        const char* targets;
        const char* choice; // the list that picks the panel's effect, when it has one
        const char* slider;
    } panels[] = {
        {"bevel", 2, "PopBevelFilter_ApplyList", nullptr, "PopBevelFilter_blur"},
        {"shadow", 3, "PopDropShadow_ApplyList", nullptr, "PopDropShadowFilter_blur"},
        {"stroke", 4, "GlowEasy_ApplyList", nullptr, "GlowEasy_blurX"},
        {"blur", 5, "BlurFilter_ApplyList", nullptr, "BlurXSlider"},
        {"color_matrix", 6, "ColorMatrix_ApplyList", "List_EffectsColorMatrixFilter",
         "ColorMatrixFilter_value"},
        {"convolution", 7, "Convolution_ApplyList", "List_EffectsConvolutionFilter",
         "ConvolutionFilter_value"},
        {"gradient_bevel", 8, "PopGradientBevelFilter_ApplyList", nullptr, "PopGradientBevelFilter_blur"},
        {"gradient_glow", 9, "PopGlowFilter_ApplyList", nullptr, "PopGlowFilter_blur"},
        {"distort", 10, "DisplacementMap_ApplyList", "DisplacementMapFilterEffectsList",
         "PopDisplacementMapFilter_Degree"},
    };
    for (const auto& p : panels) {
        std::string setup = "select EffectsList " + std::to_string(p.entry) + "\nselect " + p.targets + " 1";
        if (p.choice) setup += std::string("\nselect ") + p.choice + " 1";
        all.push_back({p.name, setup, p.slider});
    }
    return all;
}

// A photo and a picture to import, written once per program.
class Pictures {
public:
    Pictures() {
        write("photo.jpg", QSize(1000, 750));
        write("picture.jpg", QSize(800, 600));
    }
    std::string path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

private:
    void write(const char* name, QSize size) {
        QImage photo(size, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 255));
        require(photo.save(dir_.path() + "/" + name, "JPG", 90), name);
    }
    QTemporaryDir dir_;
};

const Pictures& pictures() {
    static const Pictures p;
    return p;
}

// The app on one stage with one row's panel open and its slider in reach.
class Stage {
public:
    Stage(const Row& row, QSize stage) : key_(row.name + "@" + std::to_string(stage.width())) {
        drive::Options options;
        options.stage = stage;
        drive_ = std::make_unique<drive::Drive>(options);
        std::string setup = row.setup;
        if (const auto at = setup.find("PICTURE"); at != std::string::npos)
            setup.replace(at, 7, pictures().path("picture.jpg"));
        drive_->run("tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick " + pictures().path("photo.jpg") +
                    "\nwait\n" + setup + "\nwait");
        require(!drive_->failed(), drive_->last().c_str());
        slider_ = drive_->control(row.slider);
        require(slider_ != nullptr, row.slider.c_str());
        const rt::ControlState s = slider_->state();
        const double step = (s.maximum - s.minimum) / 10;
        values_[0] = s.value;
        values_[1] = s.value + step <= s.maximum ? s.value + step : s.value - step;
        require(drive_->host()->previewWidget() != nullptr, "preview widget");
    }

    const std::string& key() const { return key_; }

    // The user lets go of the slider at its next value, and the preview canvas draws its next frame. Out of
    // line, so that an instruction count can take it alone (valgrind --toggle-collect='*changeAndDraw*').
    [[gnu::noinline]] void changeAndDraw() {
        require(slider_->userSlideTo(values_[step_++ % 2]), "slide");
        rt::CanvasWidget* preview = drive_->host()->previewWidget();
        preview->renderIfChanged(); // what its paint draws, when the action has not drawn it already
        benchmark::DoNotOptimize(preview->frame());
    }

private:
    std::string key_;
    std::unique_ptr<drive::Drive> drive_;
    rt::Control* slider_ = nullptr;
    double values_[2] = {0, 0};
    int step_ = 0;
};

// One stage at a time: a row's two thread counts run one after the other on the stage it built.
std::unique_ptr<Stage>& heldStage() {
    static std::unique_ptr<Stage> s;
    return s;
}

Stage& stageFor(const Row& row, QSize size) {
    std::unique_ptr<Stage>& s = heldStage();
    if (!s || s->key() != row.name + "@" + std::to_string(size.width())) {
        s.reset();
        s = std::make_unique<Stage>(row, size);
    }
    return *s;
}

void sliderToFrame(benchmark::State& state, const Row& row, QSize size, bool oneCore) {
    Stage& s = stageFor(row, size);
    s.changeAndDraw(); // the first frame after setup draws every node
    std::optional<bench::OneCore> pinned;
    if (oneCore) pinned.emplace();
    for (auto _ : state)
        s.changeAndDraw();
    bench::reportThreads(state);
}

void registerAll() {
    static const std::vector<Row> all = rows();
    for (const QSize size : {QSize(540, 960), QSize(1080, 1920)})
        for (const Row& row : all)
            for (const bool oneCore : {false, true}) {
                const std::string name = "BM_SliderFrame/" + row.name + "/" + std::to_string(size.width()) +
                                         "x" + std::to_string(size.height()) +
                                         (oneCore ? "/one_core" : "/pool");
                benchmark::RegisterBenchmark(name.c_str(),
                                             [&row, size, oneCore](benchmark::State& state) {
                                                 sliderToFrame(state, row, size, oneCore);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    return bench::runBenchmarks(argc, argv, [] { heldStage().reset(); });
}
