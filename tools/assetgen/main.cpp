// Writes every built-in picture and font of the app into an install folder, or checks such a folder.
#include "catalogue.h"
#include "fonts.h"
#include "verify.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

using namespace assetgen;

namespace {

// The picture goes to a temporary file that replaces the target only on commit, so a failed encode
// leaves an older file intact. PNG is lossless, so its 60 affects size and speed, while the 90 for
// JPG sets picture quality.
bool writePicture(const QString& path, const QImage& image) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    if (!image.save(&file, jpeg ? "JPG" : "PNG", jpeg ? 90 : 60)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Runs `work(i)` for every i below `count` on all cores.
template <class F> void parallelFor(int count, F work) {
    // Shared by the threads: each index is handed out once, and a thread that finishes a quick
    // item takes the next, so uneven items balance out.
    std::atomic<int> next{0};
    // hardware_concurrency() may return 0 when the core count is unknown, hence the floor of one
    // thread.
    const int threads = std::max(1, std::min<int>(count, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                work(i);
        });
    // Joining before the return keeps the references captured by the threads valid, and lets
    // callers read their results without a lock afterwards.
    for (auto& th : pool)
        th.join();
}

int generate(const QString& dir) {
    QElapsedTimer timer;
    timer.start();
    const std::vector<Job> jobs = catalogue();
    std::mutex lock;
    QStringList errors;
    int written = 0;
    parallelFor(static_cast<int>(jobs.size()), [&](int i) {
        const Job& job = jobs[i];
        const std::vector<QImage> images = job.make();
        for (size_t k = 0; k < job.files.size(); ++k) {
            const ExpectedFile& file = job.files[k];
            // Pictures pair with files by index, so a job that returns too few pictures counts
            // each leftover file as an error.
            const bool ok = k < images.size() && writePicture(dir + '/' + file.path, images[k]);
            // Taken after the encoding and disk work, so threads queue only for the counter and
            // the list.
            const std::lock_guard<std::mutex> guard(lock);
            ok ? ++written : (errors << file.path, 0);
        }
    });
    installFonts(dir);
    for (const QString& e : errors)
        std::fprintf(stderr, "assetgen: could not write %s\n", qPrintable(e));
    std::printf("assetgen: %d pictures and the fonts in %s (%lld ms)\n", written, qPrintable(dir),
                static_cast<long long>(timer.elapsed()));
    return errors.isEmpty() ? 0 : 1;
}

int verify(const QString& dir) {
    // Must outlive `expected`, which points into these jobs.
    const std::vector<Job> jobs = catalogue();
    std::vector<const ExpectedFile*> expected;
    for (const Job& job : jobs)
        for (const ExpectedFile& file : job.files)
            expected.push_back(&file);
    std::mutex lock;
    QStringList errors;
    parallelFor(static_cast<int>(expected.size()), [&](int i) {
        const QStringList found = verifyFile(dir, *expected[i]);
        const std::lock_guard<std::mutex> guard(lock);
        errors << found;
    });
    errors << verifyFonts(dir);
    // Threads finish in varying order; sorting makes the report repeatable.
    errors.sort();
    for (const QString& e : errors)
        std::fprintf(stderr, "assetgen: %s\n", qPrintable(e));
    std::printf("assetgen: checked %zu pictures and the fonts in %s: %s\n", expected.size(), qPrintable(dir),
                errors.isEmpty() ? "all good" : "FAILED");
    return errors.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Must precede the QGuiApplication constructor, which picks the platform plugin. Offscreen
    // needs no display, and a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--out")) return generate(QDir(args[2]).absolutePath());
    if (args.size() == 3 && args[1] == QLatin1String("--verify")) return verify(QDir(args[2]).absolutePath());
    std::fprintf(stderr, "usage: assetgen --out DIR | --verify DIR\n");
    return 2;
}
