// Opening a 12-megapixel JPEG to the shown preview, importing one as a second photo, and saving at 100 %,
// each beside libvips doing the same work on the same file in this same process, timed the same way; and
// the app's peak memory while it opens and saves a 24-megapixel JPEG (a child lumivex-drive run) beside the
// vips command doing the save's work.
// libvips's headers come before Qt's, whose `signals` keyword would rewrite a field name in them.
#if LUMIVEX_BENCH_VIPS
#include <vips/vips.h>
#endif

#include "app_stage.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/parallel/ParallelFor.h"
#include "runtime/services/FileWriter.h"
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

// Rows measured on every CPU (one_core:0) and on one (one_core:1); each run is long, so a repetition
// holds a few of them.
void appRows(benchmark::internal::Benchmark* b) {
    b->ArgName("one_core")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
}

void BM_Open12MP_Ours(benchmark::State& state) {
    const bench::OneCoreIf pinned(state.range(0) != 0);
    const QString path = photoFile(4000, 3000);
    for (auto _ : state) {
        state.PauseTiming();
        drive::Root root(QString(), drive::Root::defaultAssetSource());
        auto host = std::make_unique<drive::AppHost>(drive::Options{}, root);
        state.ResumeTiming();
        openPhoto(*host, path);
        host->previewWidget()->renderIfChanged();
        benchmark::DoNotOptimize(host->previewWidget()->frame());
        state.PauseTiming();
        if (host->app().MainSprite == nullptr) state.SkipWithError("the photo did not open");
        host.reset();
        state.ResumeTiming();
    }
    bench::reportThreads(state);
}
BENCHMARK(BM_Open12MP_Ours)->Apply(appRows);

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
        host.previewWidget()->renderIfChanged();
        benchmark::DoNotOptimize(host.previewWidget()->frame());
    }
    if (!app.Import_Bitmap_Small) state.SkipWithError("the picture was not imported");
    bench::reportThreads(state);
}
BENCHMARK(BM_ImportToShownPreview_12MP)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The save step alone: the photo is open and the pop-up set to 100 %; the timing covers the Save tap, which
// draws the document canvas (the render size), enlarges it to the photo's own size, encodes it at quality
// 80 and writes the file through a flush and a rename.
void saveAt100Percent(benchmark::State& state, int width, int height) {
    const bench::OneCoreIf pinned(state.range(0) != 0);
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
    state.counters["render_px"] = double(app.MainSprite->canvasWidth()) * app.MainSprite->canvasHeight();
    bench::reportThreads(state);
}

void BM_Save12MP_Ours(benchmark::State& state) {
    saveAt100Percent(state, 4000, 3000);
}
BENCHMARK(BM_Save12MP_Ours)->Apply(appRows);

void BM_Save24MP_Ours(benchmark::State& state) {
    saveAt100Percent(state, 6000, 4000);
}
BENCHMARK(BM_Save24MP_Ours)->Apply(appRows);

#if LUMIVEX_BENCH_VIPS
// libvips in this process, with its operation cache off so every run does the work, and as many worker
// threads as our pool has on the CPUs the row allows.
struct Vips {
    explicit Vips(benchmark::State& state) : pinned(state.range(0) != 0) {
        static const bool started = vips_init("bench_open_save_bench") == 0;
        require(started, "vips start");
        vips_cache_set_max(0);
        vips_concurrency_set(rt::parallelThreadCount());
    }
    ~Vips() { vips_error_clear(); }
    bench::OneCoreIf pinned;
};

// An image decoded whole into memory, as our open leaves its picture; `scale` below 1 gives the render
// size our document canvas has (1000 pixels on the longer side).
VipsImage* inMemory(const QString& path, double scale) {
    VipsImage* file =
        vips_image_new_from_file(path.toUtf8().constData(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    require(file != nullptr, "vips open");
    VipsImage* sized = file;
    if (scale != 1) {
        require(vips_resize(file, &sized, scale, "kernel", VIPS_KERNEL_LINEAR, nullptr) == 0, "vips resize");
        g_object_unref(file);
    }
    VipsImage* memory = vips_image_copy_memory(sized);
    g_object_unref(sized);
    require(memory != nullptr, "vips copy to memory");
    return memory;
}

// The peer's open: the file shrunk on load and resized to fit 1000 pixels, worked out into memory.
void BM_Open12MP_VipsThumbnail(benchmark::State& state) {
    const Vips vips(state);
    const QByteArray path = photoFile(4000, 3000).toUtf8();
    for (auto _ : state) {
        VipsImage* out = nullptr;
        require(vips_thumbnail(path.constData(), &out, 1000, nullptr) == 0, "vips thumbnail");
        std::size_t size = 0;
        void* pixels = vips_image_write_to_memory(out, &size);
        benchmark::DoNotOptimize(pixels);
        g_free(pixels);
        g_object_unref(out);
    }
    bench::reportThreads(state, vips_concurrency_get());
}
BENCHMARK(BM_Open12MP_VipsThumbnail)->Apply(appRows);

// `source` brought to the photo's size (bilinear, when it differs), encoded at quality 80 and written
// through the same flushed write as our save.
void encodeAndWrite(benchmark::State& state, const QString& photo, double renderScale) {
    const Vips vips(state);
    VipsImage* source = inMemory(photo, renderScale);
    const QSize target = QImage(photo).size();
    const double sx = double(target.width()) / vips_image_get_width(source);
    const double sy = double(target.height()) / vips_image_get_height(source);
    QTemporaryDir dir;
    const QString out = dir.path() + "/peer.jpg";
    for (auto _ : state) {
        VipsImage* sized = source;
        if (sx != 1 || sy != 1)
            require(vips_resize(source, &sized, sx, "vscale", sy, "kernel", VIPS_KERNEL_LINEAR, nullptr) == 0,
                    "vips resize");
        void* jpeg = nullptr;
        std::size_t length = 0;
        require(vips_jpegsave_buffer(sized, &jpeg, &length, "Q", 80, nullptr) == 0, "vips jpegsave");
        if (sized != source) g_object_unref(sized);
        QString error;
        require(rt::writeFileAtomically(
                    out, QByteArray(static_cast<const char*>(jpeg), static_cast<qsizetype>(length)), &error),
                "peer write");
        g_free(jpeg);
    }
    state.counters["saved_px"] = double(target.width()) * target.height();
    state.counters["render_px"] = double(vips_image_get_width(source)) * vips_image_get_height(source);
    g_object_unref(source);
    bench::reportThreads(state, vips_concurrency_get());
}

// The same work as our save: the render-size picture enlarged to the photo's size and encoded at 80.
void BM_Save12MP_VipsEnlargeEncode(benchmark::State& state) {
    encodeAndWrite(state, photoFile(4000, 3000), 0.25);
}
BENCHMARK(BM_Save12MP_VipsEnlargeEncode)->Apply(appRows);

// The plain re-encode: the photo's own pixels, already in memory, encoded at 80.
void BM_Save12MP_VipsEncode(benchmark::State& state) {
    encodeAndWrite(state, photoFile(4000, 3000), 1);
}
BENCHMARK(BM_Save12MP_VipsEncode)->Apply(appRows);

void BM_Save24MP_VipsEnlargeEncode(benchmark::State& state) {
    encodeAndWrite(state, photoFile(6000, 4000), 1.0 / 6);
}
BENCHMARK(BM_Save24MP_VipsEnlargeEncode)->Apply(appRows);

void BM_Save24MP_VipsEncode(benchmark::State& state) {
    encodeAndWrite(state, photoFile(6000, 4000), 1);
}
BENCHMARK(BM_Save24MP_VipsEncode)->Apply(appRows);
#endif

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
BENCHMARK(BM_PeakMemoryOpening_24MP)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(1);

void BM_PeakMemorySavingAt100Percent_24MP(benchmark::State& state) {
    peakMemoryOfDriveRun(state, photoFile(6000, 4000),
                         "tap SaveButton\nslide Slider_Resize 100\ntap PopSavePhoto_SaveCmd\n");
}
BENCHMARK(BM_PeakMemorySavingAt100Percent_24MP)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(1);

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
    ->Iterations(3)
    ->Repetitions(1);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
