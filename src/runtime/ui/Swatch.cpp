#include "runtime/ui/Swatch.h"

#include "runtime/ui/InterfaceScale.h"

#include <QPainter>

namespace rt {

Swatch::Swatch(QWidget* parent) : TapControl(parent) {
    setAttribute(Qt::WA_AcceptTouchEvents, false);
}

void Swatch::setColor(QColor color) {
    color_ = color.toRgb();
    // Transparency is dropped, so the tile shows the plain colour and never blends with what lies
    // behind it.
    color_.setAlpha(255);
    update();
}

// As low as a finger allows, so a row of swatches costs a panel's strip no more than a list.
QSize Swatch::sizeHint() const {
    return {fontScaled(64, *this), touchSide(*this, window())};
}

QSize Swatch::minimumSizeHint() const {
    const int side = touchSide(*this, window());
    return {side, side};
}

ControlState Swatch::state() const {
    ControlState s = Control::state();
    s.color = color_;
    return s;
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
    p.setBrush(color_);
    // The half-pixel inset centres the one-pixel outline on whole pixels, keeping it sharp and
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (!isEnabled()) p.fillRect(rect(), QColor(255, 255, 255, 128));
}

} // namespace rt
