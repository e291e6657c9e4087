/*
 * Starts the real application on fake services and gives the driver its stage, its back key and
 * ways to wait. The constructor builds the fake world, resets state shared by the whole process,
 * and only then creates and shows the application. After a gesture settle() brings the layout up
 * to date, while waitIdle() also runs events and frames until nothing is pending.
 */
#include "support/driver/AppHost.h"

#include "runtime/display/CanvasWidget.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Style.h"
#include "shell/Lumivex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace drive {

namespace {

fakes::FakeOptions fakeOptions(const Options& options, const Root& root) {
    fakes::FakeOptions fake;
    fake.root = root.base();
    fake.stage = options.stage;
    fake.dpi = options.dpi;
    fake.resolution = options.screenResolution();
    fake.adsAvailable = options.ads;
    fake.gallerySupported = options.gallery;
    return fake;
}

} // namespace

AppHost::AppHost(const Options& options, const Root& root)
    : world_(std::make_unique<fakes::FakeWorld>(fakeOptions(options, root))) {
    // A launch starts from the toolkit's defaults, whatever an earlier run in this process left.
    rt::setGlobalFontSize(rt::kDefaultFontSize);
    rt::TextField::clearFocus();
    if (rt::Sprite* dragged = rt::Sprite::dragged()) dragged->stopDrag();
    app_ = std::make_unique<Lumivex>(world_->takeServices());
    app_->resize(options.stage);
    // Showing the application completes its start-up, as on a device.
    app_->show();
    settle();
}

QWidget* AppHost::stage() {
    return app_.get();
}

// Defined here because the header only declares Lumivex, and unique_ptr needs the whole class to
// delete it.
AppHost::~AppHost() = default;

rt::CanvasWidget* AppHost::previewWidget() {
    for (QWidget* child : stage()->findChildren<QWidget*>(QStringLiteral("Editdisplay")))
        if (auto* canvas = dynamic_cast<rt::CanvasWidget*>(child)) return canvas;
    return nullptr;
}

bool AppHost::pressBack() {
    return world_->backKey->press();
}

void AppHost::settle() {
    // Only layout requests are delivered, for all objects; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool AppHost::waitIdle(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const bool framesDue = world_->frames->isPending();
        if (framesDue) world_->frames->runFrame();
        // Idle must hold twice, as the last pass of events can itself start new work or ask for a
        // frame. A round that ran a frame never counts as idle.
        if (!world_->isBusy() && !framesDue && !world_->frames->isPending()) {
            QCoreApplication::processEvents();
            if (!world_->isBusy() && !world_->frames->isPending()) return true;
        }
    }
    return false;
}

} // namespace drive
