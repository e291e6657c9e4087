/*
 * Gathers the areas of a widget tree that a finger has to hit, as named rectangles in screen
 * coordinates, and measures or counts them. touchTargets() and chooserTargets() build the lists;
 * undersized() and the two counting functions read them. A target keeps a plain pointer to its
 * widget, and counting dereferences it, so a list must not be used after its widgets are gone.
 */
#include "e2e/TouchTargets.h"

#include "runtime/ui/Control.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListChooser.h"
#include "runtime/ui/Slider.h"

#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <set>

namespace e2e {

namespace {

// Only the corner is mapped and the size is kept. The rectangle must be in the coordinates of the
// widget passed in.
QRect onScreen(const QWidget& widget, QRect local) {
    return {widget.mapToGlobal(local.topLeft()), local.size()};
}

QString nameOf(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

void addControl(std::vector<Target>& targets, const QWidget& w, const rt::Control& control) {
    const QString name = nameOf(w);
    if (const auto* slider = qobject_cast<const rt::Slider*>(&w)) {
        // A slider is measured by its thumb. toAlignedRect() rounds outwards, so a thumb from 10.5
        // to 20.5 counts as 11 pixels wide, not 10.
        targets.push_back({name + "'s thumb", onScreen(w, slider->thumbRect().toAlignedRect()), &w});
    } else if (const auto* list = qobject_cast<const rt::List*>(&w); list && list->isCompact()) {
        // The three targets of a compact list share one control pointer, so the list is counted
        // once.
        targets.push_back({name, onScreen(w, w.rect()), &w});
        targets.push_back({name + "'s step back", onScreen(w, list->stepBackRect()), &w});
        targets.push_back({name + "'s step on", onScreen(w, list->stepOnRect()), &w});
    } else if (list && list->count() > 0) {
        // Item rectangles are relative to the viewport, so the viewport does the mapping. The
        // first row stands for the rest; an empty list that isn't compact adds no target.
        const QRect row = list->visualItemRect(list->item(0));
        targets.push_back({name + "'s rows", onScreen(*list->viewport(), row), &w});
    } else if (control.kind() != QLatin1String("list")) {
        targets.push_back({name, onScreen(w, w.rect()), &w});
    }
}

} // namespace

std::vector<Target> touchTargets(const QWidget& root) {
    std::vector<Target> targets;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (const auto* bar = qobject_cast<const QScrollBar*>(w)) {
            // A scroll area keeps its bars in a container of its own.
            const QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            // The null control keeps scroll bars out of the counts, while undersized() still
            // measures them.
            targets.push_back({(area ? nameOf(*area) : nameOf(*bar)) + "'s scroll bar",
                               onScreen(*bar, bar->rect()), nullptr});
            continue;
        }
        const rt::Control* control = rt::Control::of(const_cast<QWidget*>(w));
        if (control == nullptr) continue;
        const QString kind = control->kind();
        if (kind == QLatin1String("label") || kind == QLatin1String("busy") || kind == QLatin1String("panel"))
            continue;
        addControl(targets, *w, *control);
    }
    return targets;
}

std::vector<Target> chooserTargets(const rt::ListChooser& chooser, int count) {
    std::vector<Target> targets;
    for (int i = 0; i < count; ++i) {
        // A cell that doesn't exist is passed over, and the names keep the original index.
        if (const QWidget* cell = chooser.cell(i))
            targets.push_back({QStringLiteral("%1's cell %2").arg(chooser.objectName()).arg(i),
                               onScreen(*cell, cell->rect()), cell});
    }
    return targets;
}

QStringList undersized(const std::vector<Target>& targets, int side) {
    QStringList found;
    for (const Target& t : targets) {
        // The shorter side decides, and a side equal to the limit passes: with 44, a 43 x 90
        // target is listed and a 44 x 44 one isn't.
        if (std::min(t.rect.width(), t.rect.height()) < side)
            found << QStringLiteral("%1 %2x%3").arg(t.what).arg(t.rect.width()).arg(t.rect.height());
    }
    return found;
}

int controlsOf(const std::vector<Target>& targets) {
    return controlsWhollyIn(targets, QRect());
}

// Every control when `view` is empty.
int controlsWhollyIn(const std::vector<Target>& targets, QRect view) {
    // A set, because one control may own several targets and must count once.
    std::set<const QWidget*> inside;
    for (const Target& t : targets) {
        if (!t.control) continue;
        // The whole control has to lie inside the view, not just the target: a slider whose thumb
        // is visible but whose track is cut off doesn't count.
        if (view.isEmpty() || view.contains(onScreen(*t.control, t.control->rect())))
            inside.insert(t.control);
    }
    return static_cast<int>(inside.size());
}

} // namespace e2e
