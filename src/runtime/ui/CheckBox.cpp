/*
 * A check box whose box and caption are painted by hand and sized by the font through fontScaled.
 * A user's tap arrives through mouseReleaseEvent and userTap, which flips the value and emits
 * changed; setChecked from code only stores the value and repaints.
 */
#include "runtime/ui/CheckBox.h"

#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/UserAction.h"

#include <QMouseEvent>
#include <QPainter>

namespace rt {

CheckBox::CheckBox(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

void CheckBox::setChecked(bool checked) {
    checked_ = checked;
    update();
}

void CheckBox::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

ControlState CheckBox::state() const {
    ControlState s = Control::state();
    s.checked = checked_;
    s.text = text_;
    return s;
}

// Returns false and leaves the value alone when user gestures are not accepted. The value flips
// before the signal goes out, so handlers that read state() see the new one.
bool CheckBox::userTap() {
    if (!acceptsUserGesture()) return false;
    checked_ = !checked_;
    update();
    runUserAction([&] { emit changed(checked_); });
    return true;
}

int CheckBox::boxSide() const {
    return std::max(fontScaled(40, *this), fontMetrics().height() + fontScaled(12, *this));
}

QSize CheckBox::sizeHint() const {
    return {boxSide() + fontScaled(12, *this) + fontMetrics().horizontalAdvance(text_),
            boxSide() + fontScaled(8, *this)};
}

// Zero width lets a layout make the box narrower than its caption.
QSize CheckBox::minimumSizeHint() const {
    return {0, fontScaled(48, *this)};
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.5);
    // In a row lower than the size hint the box shrinks to fit, keeping its margin above and
    // below.
    const int box = std::min(height() - fontScaled(8, *this), boxSide());
    const QRectF r(fontScaled(4, *this), (height() - box) / 2.0, box, box);
    p.setPen(QPen(QColor(0x66, 0x66, 0x66), fontScaled(2, *this)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 5, 5);
    if (checked_) {
        QPen tick(QColor(0x22, 0x88, 0x22), fontScaled(4, *this), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        // The tick's corners are fractions of the box, so it scales along: in a box of 40 this one
        // lies 8.8 right of and 20.8 below the top left corner.
        const QPointF a(r.left() + box * 0.22, r.top() + box * 0.52);
        const QPointF b(r.left() + box * 0.43, r.top() + box * 0.74);
        const QPointF c(r.left() + box * 0.80, r.top() + box * 0.28);
        p.drawPolyline(QList<QPointF>{a, b, c});
    }
    // A disabled caption stays at full strength, in a grey that still reads.
    p.setOpacity(1);
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(0x595959));
    const int gap = fontScaled(12, *this);
    p.drawText(QRectF(r.right() + gap, 0, width() - r.right() - gap, height()),
               Qt::AlignVCenter | Qt::AlignLeft, text_);
}

void CheckBox::mouseReleaseEvent(QMouseEvent* e) {
    if (isTapRelease(this, e)) userTap();
}

} // namespace rt
