#pragma once

#include "bench_setup.h"
#include "comparison_table.h"
#include "runtime/ui/Control.h"
#include "shell/Lumivex.h"
#include "support/driver/AppHost.h"
#include "support/driver/Options.h"
#include "support/driver/Root.h"
#include "support/fakes/FakeServices.h"

#include <QApplication>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace bench {

// The app in a driver host, for benchmarks that reach their measured state through the user's gestures.
class AppStage {
public:
    Lumivex& app() { return host_->app(); }

protected:
    explicit AppStage(const drive::Options& options = {})
        : root_(QString(), drive::Root::defaultAssetSource()),
          host_(std::make_unique<drive::AppHost>(options, root_)) {}

    drive::AppHost& host() { return *host_; }

    // A gradient test photo of `size`, written as a JPEG and opened from the gallery.
    void openPhoto(QSize size) {
        QImage photo(size, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 255));
        const QString path = dir_.path() + "/photo.jpg";
        photo.save(path, "JPG", 90);
        tap("SeleButton");
        tap("PopOpenPhoto_Gallery");
        require(host_->world().gallery->pick(fakes::FakeMediaItem::Kind::LocalSync, path), "gallery pick");
        require(host_->waitIdle(10000), "photo open");
    }

    rt::Control& control(const char* name) {
        rt::Control* c = rt::Control::find(host_->stage(), QString::fromUtf8(name));
        require(c != nullptr, name);
        return *c;
    }
    void tap(const char* name) {
        require(control(name).userTap(), name);
        host_->settle();
    }
    void select(const char* name, int index) {
        require(control(name).userSelect(index), name);
        host_->settle();
    }

private:
    QTemporaryDir dir_;
    drive::Root root_;
    std::unique_ptr<drive::AppHost> host_;
};

// One stage per program, built on first use and held so that main can end the app before the
// QApplication it lives in goes away.
template <class Stage> std::unique_ptr<Stage>& stageHolder() {
    static std::unique_ptr<Stage> s;
    return s;
}

template <class Stage> Stage& heldStage() {
    std::unique_ptr<Stage>& s = stageHolder<Stage>();
    if (!s) s = std::make_unique<Stage>();
    return *s;
}

template <class Stage> void releaseStage() {
    stageHolder<Stage>().reset();
}

// The benchmarks named on the command line, run in an offscreen QApplication and followed by their
// comparison table; `beforeQuit` ends what must go before the QApplication.
inline int runBenchmarks(int argc, char** argv, void (*beforeQuit)() = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = runComparisons(argc, argv);
    if (beforeQuit) beforeQuit();
    return status;
}

} // namespace bench
