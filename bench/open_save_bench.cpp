// Opening a 12-megapixel JPEG to the shown preview, importing one as a second photo, and saving at 100 %,
// each beside the libvips command-line tool doing the equivalent work on the same file, and the app's peak
// memory while it opens a 24-megapixel JPEG (a child lumivex-drive run).
#include "app_stage.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/ModalWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// A photo-like picture: smooth gradients with fine noise, so the codec has real detail to work through.
QString photoFile(int width, int height) {
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/photo_%1x%2.jpg").arg(width).arg(height);
    if (QFile::exists(path)) return path;
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = static_cast<int>(rng() % 24);
            row[x] =
                qRgb((x * 255 / width + n) & 0xFF, (y * 255 / height + n) & 0xFF, ((x + y) / 16 + n) & 0xFF);
        }
    }
    image.save(path, "JPG", 92);
    return path;
}

void gesture(drive::AppHost& host, const char* name) {
    rt::Control* c = rt::Control::find(host.stage(), QString::fromUtf8(name));
    require(c && c->userTap(), name);
    host.settle();
}

void openPhoto(drive::AppHost& host, const QString& path) {
    gesture(host, "SeleButton");
    gesture(host, "PopOpenPhoto_Gallery");
    require(host.world().gallery->pick(fakes::FakeMediaItem::Kind::LocalSync, path), "gallery pick");
    require(host.waitIdle(60000), "photo open");
}

bool hasTool(const char* tool) {
    return !QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty();
}

void runTool(benchmark::State& state, const char* tool, const std::string& command) {
    if (!hasTool(tool)) {
        state.SkipWithError("tool not installed");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tool failed");
            return;
        }
    }
}

void BM_OpenToShownPreview_12MP(benchmark::State& state) {
    const QString path = photoFile(4000, 3000);
    for (auto _ : state) {
        state.PauseTiming();
        drive::Root root(QString(), drive::Root::defaultAssetSource());
        auto host = std::make_unique<drive::AppHost>(drive::Options{}, root);
        state.ResumeTiming();
        openPhoto(*host, path);
        host->previewWidget()->renderFrame();
        benchmark::DoNotOptimize(host->previewWidget()->frame());
        state.PauseTiming();
        if (host->app().MainSprite == nullptr) state.SkipWithError("the photo did not open");
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToShownPreview_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Peer_Vipsthumbnail1000_12MP(benchmark::State& state) {
    const QString out = QDir::tempPath() + "/lumivex_bench_thumb.jpg";
    runTool(state, "vipsthumbnail",
            "vipsthumbnail " + photoFile(4000, 3000).toStdString() + " -s 1000 -o " + out.toStdString());
}
BENCHMARK(BM_Peer_Vipsthumbnail1000_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second 12-megapixel photo picked in the import panel, decoded, capped at 1000 pixels and shown as the
// layer's preview member over an open photo.
void BM_ImportToShownPreview_12MP(benchmark::State& state) {
    const QString path = photoFile(4000, 3000);
    drive::Root root(QString(), drive::Root::defaultAssetSource());
    drive::AppHost host(drive::Options{}, root);
    openPhoto(host, photoFile(1600, 1200));
    Lumivex& app = host.app();
    require(rt::Control::find(host.stage(), "EffectsList")->userSelect(14), "EffectsList");
    host.settle();
    for (auto _ : state) {
        gesture(host, "PopImport_Pick");
        require(host.world().gallery->pick(fakes::FakeMediaItem::Kind::LocalSync, path), "gallery pick");
        require(host.waitIdle(60000), "imported photo");
        host.previewWidget()->renderFrame();
        benchmark::DoNotOptimize(host.previewWidget()->frame());
    }
    if (!app.Import_Bitmap_Small) state.SkipWithError("the picture was not imported");
}
BENCHMARK(BM_ImportToShownPreview_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save step alone: the photo is open and the pop-up set to 100 %; the timing covers the Save tap, which
// draws the document canvas, scales it to the photo's own size, encodes it and writes the file.
void saveAt100Percent(benchmark::State& state, int width, int height) {
    drive::Root root(QString(), drive::Root::defaultAssetSource());
    drive::AppHost host(drive::Options{}, root);
    openPhoto(host, photoFile(width, height));
    Lumivex& app = host.app();
    QFile(app.services.storage->privateStorage() + "/Rating.txt").open(QIODevice::WriteOnly);
    for (auto _ : state) {
        state.PauseTiming();
        gesture(host, "SaveButton");
        require(rt::Control::find(host.stage(), "Slider_Resize")->userSlideTo(100), "Slider_Resize");
        host.settle();
        host.world().clock->now += 1;
        state.ResumeTiming();
        gesture(host, "PopSavePhoto_SaveCmd");
    }
    if (!app.save_status_text->text().contains("successfully")) state.SkipWithError("the save failed");
    state.counters["saved_px"] = double(app.new_img_width) * app.new_img_height;
}

// The peer scales the same file by a hair below 1 (so it really resamples) and saves it at quality 80.
void vipsResizeJpegSave(benchmark::State& state, int width, int height) {
    const QString out = QDir::tempPath() + "/lumivex_bench_resized.jpg[Q=80]";
    runTool(state, "vips",
            "vips resize " + photoFile(width, height).toStdString() + " '" + out.toStdString() + "' 0.999");
}

void BM_SaveAt100Percent_12MP(benchmark::State& state) {
    saveAt100Percent(state, 4000, 3000);
}
BENCHMARK(BM_SaveAt100Percent_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Peer_VipsResizeJpegSave_12MP(benchmark::State& state) {
    vipsResizeJpegSave(state, 4000, 3000);
}
BENCHMARK(BM_Peer_VipsResizeJpegSave_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAt100Percent_24MP(benchmark::State& state) {
    saveAt100Percent(state, 6000, 4000);
}
BENCHMARK(BM_SaveAt100Percent_24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Peer_VipsResizeJpegSave_24MP(benchmark::State& state) {
    vipsResizeJpegSave(state, 6000, 4000);
}
BENCHMARK(BM_Peer_VipsResizeJpegSave_24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start-up and shut-down of the peer's process alone, to tell its step from its whole run.
void BM_Peer_VipsStartOnly(benchmark::State& state) {
    runTool(state, "vips", "vips --version > /dev/null");
}
BENCHMARK(BM_Peer_VipsStartOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of a whole run, started through /usr/bin/time, whose own small process forks it, so
// the figure is the command's alone.
double peakMegabytes(benchmark::State& state, const std::string& command) {
    const QString timeTool = QStringLiteral("/usr/bin/time");
    if (!QFile::exists(timeTool)) {
        state.SkipWithError("/usr/bin/time missing");
        return 0;
    }
    QTemporaryDir dir;
    const QString report = dir.path() + "/peak.txt";
    const std::string timed = timeTool.toStdString() + " -f %M -o " + report.toStdString() + " " + command;
    if (std::system(timed.c_str()) != 0) {
        state.SkipWithError("the measured run reported an error");
        return 0;
    }
    QFile peak(report);
    peak.open(QIODevice::ReadOnly);
    return QString::fromUtf8(peak.readAll()).trimmed().toDouble() / 1024.0;
}

// A lumivex-drive run of `script` (its commands after the opening of `photo`), its peak memory reported.
void peakMemoryOfDriveRun(benchmark::State& state, const QString& photo, const QString& script) {
    const QString tool =
        QFileInfo(QCoreApplication::applicationDirPath() + "/../tests/support/drive/lumivex-drive")
            .absoluteFilePath();
    if (!QFile::exists(tool)) {
        state.SkipWithError("lumivex-drive missing");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.path() + "/run.drive";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(
        ("tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick " + photo + "\nwait\n" + script).toUtf8());
    file.close();
    double peakMb = 0;
    for (auto _ : state)
        peakMb = std::max(
            peakMb, peakMegabytes(state, tool.toStdString() + " " + path.toStdString() + " > /dev/null"));
    state.counters["peak_MB"] = peakMb;
}

void BM_PeakMemoryOpening_24MP(benchmark::State& state) {
    QTemporaryDir dir;
    peakMemoryOfDriveRun(state, photoFile(6000, 4000), "render preview " + dir.path() + "/shown.png\n");
}
BENCHMARK(BM_PeakMemoryOpening_24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PeakMemorySavingAt100Percent_24MP(benchmark::State& state) {
    peakMemoryOfDriveRun(state, photoFile(6000, 4000),
                         "tap SaveButton\nslide Slider_Resize 100\ntap PopSavePhoto_SaveCmd\n");
}
BENCHMARK(BM_PeakMemorySavingAt100Percent_24MP)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Peer_PeakMemoryVipsResizeJpegSave_24MP(benchmark::State& state) {
    if (!hasTool("vips")) {
        state.SkipWithError("tool not installed");
        return;
    }
    const QString out = QDir::tempPath() + "/lumivex_bench_resized.jpg[Q=80]";
    double peakMb = 0;
    for (auto _ : state)
        peakMb = std::max(peakMb, peakMegabytes(state, "vips resize " + photoFile(6000, 4000).toStdString() +
                                                           " '" + out.toStdString() + "' 0.999"));
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_Peer_PeakMemoryVipsResizeJpegSave_24MP)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
