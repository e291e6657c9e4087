/*
 * Decides whether a user's touch would reach a control, fills in the state common to all kinds,
 * and finds the control behind a widget or an object name. Gesture methods ask acceptsUserGesture
 * before they change anything, which in turn asks isCoveredByModal about the stage's topmost modal
 * window.
 */
#include "runtime/ui/Control.h"

#include "runtime/ui/ModalWindow.h"

#include <QMouseEvent>

namespace rt {

ControlState Control::state() const {
    ControlState s;
    s.kind = kind();
    const QWidget* w = widget();
    s.enabled = w->isEnabled();
    // Measured against the window, so a control still counts as visible while the window itself is
    // not yet shown.
    s.visible = w->isVisibleTo(w->window());
    return s;
}

bool isCoveredByModal(const QWidget* widget) {
    const QWidget* stage = widget->window();
    ModalWindow* top = ModalWindow::topmost(stage);
    if (top == nullptr) return false;
    return !(widget == top || top->isAncestorOf(widget));
}

bool isTapRelease(const QWidget* widget, const QMouseEvent* event) {
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

bool Control::acceptsUserGesture() const {
    const QWidget* w = widget();
    if (!w->isEnabled()) return false;
    if (!w->isVisibleTo(w->window())) return false;
    return !isCoveredByModal(w);
}

Control* Control::of(QWidget* widget) {
    return dynamic_cast<Control*>(widget);
}

Control* Control::find(QWidget* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == name) {
        if (Control* c = of(root)) return c;
    }
    // Plain widgets may carry the same name, so the search passes over matches that are not
    // controls.
    for (QWidget* w : root->findChildren<QWidget*>(name)) {
        if (Control* c = of(w)) return c;
    }
    return nullptr;
}

} // namespace rt
