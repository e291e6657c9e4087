/*
 * Paints each wheel row with a vertical gradient, built for the row's height and the same whether
 * or not the row is selected.
 */
#include "renderers/MySpinnerListRenderer.h"

#include <QPainter>

namespace lumivex {

QLinearGradient MySpinnerListRenderer::backgroundGradient(double width, double height) {
    (void)width;
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0, QColor(0xE0E0E0));
    gradient.setColorAt(127.0 / 255.0, QColor(0xFFFFFF));
    gradient.setColorAt(1, QColor(0xE0E0E0));
    return gradient;
}

void MySpinnerListRenderer::drawBackground(QPainter& painter, const QRectF& rect, bool selected) const {
    (void)selected;
    painter.save();
    // The gradient starts at (0, 0), so the painter moves to the row's corner; restore undoes the
    // shift.
    painter.translate(rect.topLeft());
    painter.fillRect(QRectF(0, 0, rect.width(), rect.height()),
                     backgroundGradient(rect.width(), rect.height()));
    painter.restore();
}

} // namespace lumivex
