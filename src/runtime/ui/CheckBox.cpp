#include "runtime/ui/CheckBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace rt {

CheckBox::CheckBox(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setMinimumHeight(48);
}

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

bool CheckBox::userTap() {
    if (!acceptsUserGesture()) return false;
    checked_ = !checked_;
    update();
    emit changed(checked_);
    return true;
}

QSize CheckBox::sizeHint() const {
    const int box = std::max(40, fontMetrics().height() + 12);
    return {box + 12 + fontMetrics().horizontalAdvance(text_), box + 8};
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.5);
    const int box = std::min(height() - 8, std::max(40, fontMetrics().height() + 12));
    const QRectF r(4, (height() - box) / 2.0, box, box);
    p.setPen(QPen(QColor(0x66, 0x66, 0x66), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 5, 5);
    if (checked_) {
        QPen tick(QColor(0x22, 0x88, 0x22), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        const QPointF a(r.left() + box * 0.22, r.top() + box * 0.52);
        const QPointF b(r.left() + box * 0.43, r.top() + box * 0.74);
        const QPointF c(r.left() + box * 0.80, r.top() + box * 0.28);
        p.drawPolyline(QList<QPointF>{a, b, c});
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(r.right() + 12, 0, width() - r.right() - 12, height()),
               Qt::AlignVCenter | Qt::AlignLeft, text_);
}

void CheckBox::mouseReleaseEvent(QMouseEvent* e) {
    if (isTapRelease(this, e)) userTap();
}

} // namespace rt
