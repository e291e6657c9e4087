/*
 * Paints a rounded tile in one opaque colour, with a size that follows the font, and reports that
 * colour in its control state.
 */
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

QSize Swatch::sizeHint() const {
    return {fontScaled(64, *this), fontScaled(64, *this)};
}

QSize Swatch::minimumSizeHint() const {
    return {fontScaled(48, *this), fontScaled(48, *this)};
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
