#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

class QMouseEvent;

namespace rt {

// What a query can read from any control, whatever its kind.
struct ControlState {
    QString kind; // slider, list, wheel, check, swatch, button, label, panel, image, busy
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    bool enabled = true;
    bool visible = true;
    std::optional<int> index;    // lists and wheel lists
    std::optional<bool> checked; // check boxes
    std::optional<QColor> color; // swatches: the background; labels: the text colour
    std::optional<QString> text; // buttons and labels
    std::optional<bool> open;    // pop-up panels
};

// The touch controls' common face: a kind, a state to query, and the user's own gestures. Each gesture
// does exactly what the real touch would: nothing on a disabled, hidden or modal-covered control.
class Control {
public:
    virtual ~Control() = default;

    virtual QWidget* widget() = 0;
    const QWidget* widget() const { return const_cast<Control*>(this)->widget(); }
    virtual QString kind() const = 0;
    virtual ControlState state() const;

    // Each returns true when the control took the gesture (it may still fire nothing, e.g. a re-selection).
    // A caller must look: a refused gesture (disabled, hidden, covered) did nothing at all.
    [[nodiscard]] virtual bool userTap() { return false; }
    [[nodiscard]] virtual bool userSelect(int index) {
        (void)index;
        return false;
    }
    // A press that moves a slider's thumb to `value` and holds it there; userRelease lets go.
    [[nodiscard]] virtual bool userDragTo(double) { return false; }
    [[nodiscard]] virtual bool userRelease() { return false; }
    [[nodiscard]] virtual bool userSlideTo(double value) {
        (void)value;
        return false;
    }

    // Enabled, shown (with every ancestor) and not beneath an open modal window.
    bool acceptsUserGesture() const;

    // The control behind a widget, or null.
    static Control* of(QWidget* widget);
    // The control named `name` under `root` (objectName), or null.
    static Control* find(QWidget* root, const QString& name);
};

// Whether an open modal window covers `widget` (it is outside the topmost window of its stage).
bool isCoveredByModal(const QWidget* widget);

// Whether `event` releases the left button inside `widget`, which ends a tap.
bool isTapRelease(const QWidget* widget, const QMouseEvent* event);

} // namespace rt
