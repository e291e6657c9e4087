#include "runtime/ui/Swatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace rt {

Swatch::Swatch(QWidget* parent) : QWidget(parent) {
    setMinimumSize(48, 48);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

void Swatch::setColor(QColor color) {
    color_ = color.toRgb();
    color_.setAlpha(255);
    update();
}

ControlState Swatch::state() const {
    ControlState s = Control::state();
    s.color = color_;
    return s;
}

bool Swatch::userTap() {
    if (!acceptsUserGesture()) return false;
    emit tapped();
    return true;
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
    p.setBrush(color_);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (!isEnabled()) p.fillRect(rect(), QColor(255, 255, 255, 128));
}

void Swatch::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) userTap();
}

} // namespace rt
