/*
 * Draws twelve round-ended spokes whose fading tail turns as a timer advances phase_ and asks for
 * a repaint. Showing starts the timer and hiding stops it, so phase_ resumes where it left off.
 */
#include "runtime/ui/BusyIndicator.h"

#include <QPainter>
#include <cmath>

namespace rt {

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        phase_ = (phase_ + 1) % 12;
        update();
    });
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QPointF c(width() / 2.0, height() / 2.0);
    const double r = side * 0.35;
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30.0) * M_PI / 180.0;
        // Steps since the bright spot passed spoke i: in phase 2, spoke 1 has age 1 and spoke 3
        // age 11, whose opacity is about 0.22.
        const int age = (phase_ - i + 12) % 12;
        QColor col(0x66, 0x66, 0x66);
        col.setAlphaF(1.0 - age / 12.0 * 0.85);
        p.setPen(QPen(col, side * 0.07, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.55,
                   c + QPointF(std::cos(a), std::sin(a)) * r);
    }
}

void BusyIndicator::showEvent(QShowEvent*) {
    timer_.start();
}
void BusyIndicator::hideEvent(QHideEvent*) {
    timer_.stop();
}

} // namespace rt
