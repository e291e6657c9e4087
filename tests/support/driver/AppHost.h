#pragma once

#include "support/driver/Options.h"
#include "support/driver/Root.h"
#include "support/fakes/FakeServices.h"

#include <memory>

class QWidget;
class Lumivex;

namespace rt {
class CanvasWidget;
}

namespace drive {

// The real application object on the offscreen platform, built from fake services on one storage root.
class AppHost {
public:
    AppHost(const Options& options, const Root& root);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    fakes::FakeWorld& world() { return *world_; }
    Lumivex& app() { return *app_; }
    // The widget everything is laid out in, modal windows and pop-up panels included.
    QWidget* stage();
    // The on-screen widget of the preview canvas, or null.
    rt::CanvasWidget* previewWidget();

    // The user presses the back key; false when the app does not listen to it.
    [[nodiscard]] bool pressBack();
    // Lets layout settle after a gesture; queued answers (decodes, reads) still wait for `wait`.
    void settle();
    // Runs the event loop and due frames until no decode, read or deferred call is pending.
    [[nodiscard]] bool waitIdle(int timeoutMs);

private:
    std::unique_ptr<fakes::FakeWorld> world_; // declared first: the app goes before its services' world
    std::unique_ptr<Lumivex> app_;
};

} // namespace drive
