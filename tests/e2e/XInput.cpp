/*
 * Turns taps, drags and typing into xdotool runs and waits in the app's own event loop for their
 * effect. Widget places are mapped to global coordinates just before use, since scrolling moves
 * them. The scrolling helpers repeat a cycle of measuring, dragging and waiting for the scroller
 * to rest, and give up after 20 rounds. A step that can't be done ends the process with status 1,
 * so callers need not check results.
 */
#include "e2e/XInput.h"

#include "runtime/ui/List.h"
#include "runtime/ui/ListChooser.h"
#include "runtime/ui/Slider.h"

#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QScroller>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace e2e {

namespace {

constexpr int kXdotoolMs = 15000;
constexpr int kDragSteps = 12;

// _Exit leaves at once, without destructors or exit handlers, so it works from inside a nested
// event loop with windows still open.
[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    std::_Exit(1);
}

QStringList at(QPoint p) {
    return {"mousemove", QString::number(p.x()), QString::number(p.y())};
}

void settle() {
    // The server's events reach the app through its event loop; a short spin lets them through.
    QTest::qWait(60);
}

} // namespace

void xdotool(const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    // Waiting in the event loop keeps the app answering while xdotool works.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kXdotoolMs))
        fail("xdotool did not finish: " + arguments.join(' '));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail("xdotool " + arguments.join(' ') + ": " +
             QString::fromLocal8Bit(process.readAllStandardError()));
    settle();
}

QPoint centreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

void tapAt(QPoint global) {
    // Move and click go in one xdotool run, so the click lands where the pointer was just put.
    xdotool(at(global) + QStringList{"click", "1"});
}

void tap(const QWidget* widget) {
    // A hidden widget still has a geometry, and the click would hit whatever is shown at that
    // place.
    if (!widget->isVisible()) fail(widget->objectName() + " is not visible");
    tapAt(centreOf(widget));
}

void drag(QPoint from, QPoint to) {
    QStringList args = at(from) + QStringList{"mousedown", "1"};
    // Multiplying before dividing makes the last step land exactly on `to`. The pauses add up to
    // 12 × 0.03 + 0.3 = 0.66 s, far below the limit for one run.
    for (int i = 1; i <= kDragSteps; ++i) {
        const QPoint p = from + (to - from) * i / kDragSteps;
        args += at(p) + QStringList{"sleep", "0.03"};
    }
    args += QStringList{"sleep", "0.3", "mouseup", "1"};
    xdotool(args);
}

void focusWindow(const QWidget* window) {
    // X focus belongs to top-level windows, so the id is that of the widget's window. --sync holds
    // xdotool until the focus has changed, so keys sent next reach that window.
    xdotool({"windowfocus", "--sync", QString::number(window->window()->winId())});
}

void typeText(const QString& text) {
    xdotool({"type", "--delay", "2", text});
}

void pressKey(const QString& key) {
    xdotool({"key", key});
}

void scrollIntoView(QWidget* widget) {
    QScrollArea* area = nullptr;
    // Only the nearest scroll area is used. A widget outside any counts as in view already.
    for (QWidget* w = widget->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (area == nullptr) return;
    QWidget* view = area->viewport();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QRect at(widget->mapTo(view, QPoint(0, 0)), widget->size());
        // One taller than the view is in view once its top is.
        const bool tall = at.height() > view->height();
        if (at.top() >= 0 && (tall || at.bottom() <= view->rect().bottom())) return;
        // The content follows the finger: 1 drags down to bring in what lies above, −1 drags up
        // for what lies below.
        const int dir = at.top() < 0 ? 1 : -1;
        // At most half the view per drag, which keeps both ends inside it. With a view 400 high
        // and the widget's centre 100 px off, the step is 108; the added 8 keeps it above zero
        // when the centres meet.
        const int step =
            std::min(view->height() / 2, std::abs(at.center().y() - view->rect().center().y()) + 8);
        // Press beside the controls, on the panel's margin, so the drag scrolls and moves nothing.
        const QPoint from(2, view->rect().center().y() - dir * step / 2);
        drag(view->mapToGlobal(from), view->mapToGlobal(from + QPoint(0, dir * step)));
        // While the scroller still moves, the next measurement would be out of date at once.
        QScroller* scroller = QScroller::scroller(view);
        if (!QTest::qWaitFor([&] { return scroller->state() == QScroller::Inactive; }, 5000))
            fail(area->objectName() + " keeps scrolling");
    }
    fail(widget->objectName() + " never came into view");
}

void dragSlider(rt::Slider* slider, double fraction) {
    scrollIntoView(slider);
    const double before = slider->value();
    const QRect r = slider->rect();
    // The value's share of the range, times the width, gives the thumb's place. The tiny lower
    // bound prevents a division by zero when minimum and maximum are equal.
    const int thumb =
        static_cast<int>(r.left() + (slider->value() - slider->minimum()) /
                                        std::max(1e-9, slider->maximum() - slider->minimum()) * r.width());
    const int target = static_cast<int>(r.left() + fraction * r.width());
    const int y = r.center().y();
    // The press is kept 4 px inside the ends, where a slider at its minimum or maximum can still
    // be gripped.
    drag(slider->mapToGlobal(QPoint(std::clamp(thumb, 4, r.width() - 4), y)),
         slider->mapToGlobal(QPoint(target, y)));
    // The value must change, so a fraction where the thumb already stands fails the run.
    if (slider->value() == before) fail(slider->objectName() + " did not move");
}

void scrollListTo(rt::List* list, int index) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The rectangle is in viewport coordinates and changes with each drag, so it is read anew
        // in every round.
        const QRect row = list->visualItemRect(list->item(index));
        if (list->viewport()->rect().contains(row)) return;
        const QRect view = list->viewport()->rect();
        // In a view 200 high the step is 150, from 75 px on one side of the centre to 75 px on the
        // other.
        const int step = view.height() * 3 / 4;
        const int dir = row.top() > view.top() ? -1 : 1;
        const QPoint from(view.center().x(), view.center().y() - dir * step / 2);
        drag(list->viewport()->mapToGlobal(from),
             list->viewport()->mapToGlobal(from + QPoint(0, dir * step)));
        QScroller* scroller = QScroller::scroller(list->viewport());
        if (!QTest::qWaitFor([&] { return scroller->state() == QScroller::Inactive; }, 5000))
            fail(list->objectName() + " keeps scrolling");
    }
    fail(QStringLiteral("row %1 of %2 never came into view").arg(index).arg(list->objectName()));
}

void tapListRow(rt::List* list, int index) {
    // The row must already be in view, or the tap lands outside the list; choose() calls
    // scrollListTo() first.
    const QRect row = list->visualItemRect(list->item(index));
    tapAt(list->viewport()->mapToGlobal(row.center()));
}

rt::ListChooser* openChooser(rt::List* list) {
    scrollIntoView(list);
    tap(list);
    rt::ListChooser* chooser = nullptr;
    if (!QTest::qWaitFor([&] { return (chooser = list->window()->findChild<rt::ListChooser*>()) != nullptr; },
                         5000))
        fail(list->objectName() + " shows no entries to choose from");
    return chooser;
}

void tapChooserEntry(rt::ListChooser* chooser, int index) {
    QWidget* cell = chooser->cell(index);
    if (cell == nullptr) fail(QStringLiteral("the chooser has no entry %1").arg(index));
    // QPointer turns null when the chooser is destroyed, so closed means deleted here, and the
    // caller's pointer is dead afterwards.
    const QPointer<rt::ListChooser> open(chooser);
    scrollIntoView(cell);
    tap(cell);
    if (!QTest::qWaitFor([&] { return open.isNull(); }, 5000)) fail("the chooser stays open after a pick");
}

void choose(rt::List* list, int index) {
    // A full list is scrolled and tapped directly; a compact one goes through its chooser.
    if (!list->isCompact()) {
        scrollIntoView(list);
        scrollListTo(list, index);
        tapListRow(list, index);
        return;
    }
    tapChooserEntry(openChooser(list), index);
}

int entryNamed(const rt::List* list, const QString& text) {
    // The match is exact, and of equal entries the first is returned.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text) return i;
    fail(QStringLiteral("%1 has no entry \"%2\"").arg(list->objectName(), text));
}

} // namespace e2e
