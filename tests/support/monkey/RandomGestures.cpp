/*
 * Turns random draws into driver lines that fit what the app shows at that moment. Each call of
 * next() first drains queued lines, then may answer a waiting gallery or file dialog or wait for
 * pending work, and only after that rolls for a gesture or device event. Choices that find nothing
 * to act on fall back to another kind and end at the latest in deviceEvent(), which needs no
 * target. All choices draw from one generator, so adding, dropping or reordering a draw changes
 * the lines that follow for a given seed.
 */
#include "RandomGestures.h"

#include "runtime/display/Canvas.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/PopUpPanel.h"
#include "support/driver/AppHost.h"
#include "support/fakes/FakeServices.h"

#include <QListWidget>
#include <cmath>
#include <cstdio>

namespace monkey {

namespace {

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The named controls the user can touch now, in the stage's child order (stable from run to run).
std::vector<rt::Control*> touchableControls(QWidget* stage) {
    std::vector<rt::Control*> found;
    for (QWidget* widget : stage->findChildren<QWidget*>()) {
        // Unnamed controls are left out because a driver line addresses its target by object name.
        rt::Control* control = rt::Control::of(widget);
        if (control && !widget->objectName().isEmpty() && control->acceptsUserGesture())
            found.push_back(control);
    }
    return found;
}

// Whether `control` lies inside an open pop-up panel: the controls a user works with once a panel is up.
bool inOpenPanel(rt::Control* control) {
    // The walk starts at the parent, so a panel does not count as lying inside itself, and it
    // passes closed panels to look for an open one further out.
    for (QWidget* w = control->widget()->parentWidget(); w; w = w->parentWidget())
        if (const auto* panel = qobject_cast<const rt::PopUpPanel*>(w); panel && panel->isOpen()) return true;
    return false;
}

} // namespace

// The photo list must hold at least one path, because anyPhoto() takes a remainder by its size.
RandomGestures::RandomGestures(std::uint64_t seed, std::vector<QString> photos)
    : random_(seed), photos_(std::move(photos)) {}

std::string RandomGestures::next(drive::AppHost& host) {
    // A touch once begun is finished before anything else is chosen, so its press, moves and
    // release come out as consecutive lines.
    if (!queued_.empty()) {
        std::string line = std::move(queued_.front());
        queued_.pop_front();
        return line;
    }
    fakes::FakeWorld& world = host.world();
    // The other 15 in 100 go on to the choices below, so gestures also happen while a dialog
    // waits.
    if (world.gallery->isBrowsing() && chance(85)) return galleryAnswer();
    if (world.fileBrowser->isBrowsing() && chance(85)) return browserAnswer();
    if (world.isBusy() && chance(40)) return "wait";

    // Of 100 rolls, 70 go to a control, 8 to a window button, 6 to the canvas and 16 to the
    // device; a canvas roll that queues nothing also ends at the device.
    const std::size_t roll = below(100);
    if (roll < 70) return controlGesture(host);
    if (roll < 78) return windowButton(host);
    if (roll < 84) {
        queueCanvasTouch(host);
        if (!queued_.empty()) return next(host);
    }
    return deviceEvent();
}

std::string RandomGestures::galleryAnswer() {
    static const char* const withPath[] = {"pick", "pick-stream", "pick-remote", "pick-broken"};
    static const char* const bare[] = {"pick-noitem", "cancel", "error"};
    if (chance(80)) return std::string("gallery ") + withPath[below(4)] + " \"" + anyPhoto() + "\"";
    return std::string("gallery ") + bare[below(3)];
}

std::string RandomGestures::browserAnswer() {
    if (chance(85)) return "browser pick \"" + anyPhoto() + "\"";
    return "browser cancel";
}

std::string RandomGestures::controlGesture(drive::AppHost& host) {
    std::vector<rt::Control*> controls = touchableControls(host.stage());
    if (controls.empty()) return deviceEvent();
    // A user mostly stays with an open panel, so its controls are chosen three times in four.
    std::vector<rt::Control*> panelControls;
    for (rt::Control* control : controls)
        if (inOpenPanel(control)) panelControls.push_back(control);
    if (!panelControls.empty() && chance(75)) controls = std::move(panelControls);
    rt::Control* control = controls[below(controls.size())];
    const std::string name = control->widget()->objectName().toStdString();
    const QString kind = control->kind();
    if (kind == "slider") {
        const rt::ControlState state = control->state();
        // Now and then a value beyond either end, which the slider must keep in range.
        const double span = state.maximum - state.minimum;
        // For a range of 0 to 100 a widened end lies at -21 or 121; the added 1 still leads
        // outside when minimum and maximum are equal.
        const double low = state.minimum - (chance(10) ? span * 0.2 + 1 : 0);
        const double high = state.maximum + (chance(10) ? span * 0.2 + 1 : 0);
        // Both ends can be reached: a draw of 0 gives low, 10000 gives high.
        const double value = low + (high - low) * static_cast<double>(below(10001)) / 10000.0;
        return "slide " + name + " " + number(value);
    }
    if (kind == "list" || kind == "wheel") {
        const auto* list = qobject_cast<const QListWidget*>(control->widget());
        // An empty list, or a widget that is no QListWidget, counts 0 and so yields index -1 or 0.
        const int count = list ? list->count() : 0;
        // Mostly real items; sometimes one past either end, which the list refuses.
        int index = chance(50) ? -1 : count;
        if (count > 0 && !chance(5)) index = static_cast<int>(below(static_cast<std::size_t>(count)));
        return "select " + name + " " + std::to_string(index);
    }
    return "tap " + name;
}

std::string RandomGestures::windowButton(drive::AppHost& host) {
    const rt::ModalWindow* window = rt::ModalWindow::topmost(host.stage());
    if (!window || window->buttons().empty()) return controlGesture(host);
    // The line numbers buttons from 1, so three buttons give 1 to 3.
    return "window button " + std::to_string(below(window->buttons().size()) + 1);
}

void RandomGestures::queueCanvasTouch(drive::AppHost& host) {
    const rt::CanvasWidget* canvas = host.previewWidget();
    // Returning with nothing queued makes next() fall back to a device event.
    if (!canvas || !canvas->isVisible() || !canvas->canvas()) return;
    const QSize size = canvas->size();
    if (size.isEmpty()) return;
    // Touches mostly land on the canvas, a few just beside it.
    const auto x = [&] { return static_cast<int>(below(static_cast<std::size_t>(size.width()) + 40)) - 20; };
    // A height of 300 gives -20 to 319, up to 20 pixels beyond either edge.
    const auto y = [&] { return static_cast<int>(below(static_cast<std::size_t>(size.height()) + 40)) - 20; };
    queued_.push_back("canvas press " + std::to_string(x()) + " " + std::to_string(y()));
    const std::size_t moves = below(5);
    for (std::size_t i = 0; i < moves; ++i)
        queued_.push_back("canvas move " + std::to_string(x()) + " " + std::to_string(y()));
    queued_.push_back("canvas release " + std::to_string(x()) + " " + std::to_string(y()));
}

std::string RandomGestures::deviceEvent() {
    if (rt::TextField::focused() && chance(50)) {
        // The bounds passed to below() must match the lengths of these two arrays.
        static const char* const texts[] = {"Hello", "a", "  ", "Lumivex 2026", "\\\"quoted\\\"", "ÄÖü"};
        static const char* const keys[] = {"ENTER", "BACKSPACE", "DELETE", "LEFT", "RIGHT", "HOME", "END"};
        if (chance(60)) return std::string("type \"") + texts[below(6)] + "\"";
        return std::string("key ") + keys[below(7)];
    }
    switch (below(6)) {
    case 0:
        return "back";
    case 1:
        return "wait";
    case 2:
        return "tick " + std::to_string(below(3000) + 1);
    case 3:
        return "frame";
    case 4:
        return chance(50) ? "ad received 320x50" : "ad received";
    default:
        return "wait";
    }
}

} // namespace monkey
