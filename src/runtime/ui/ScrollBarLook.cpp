#include "runtime/ui/ScrollBarLook.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace rt {

void paintScrollBar(const QStyle& style, const QStyleOptionComplex& option, QPainter& painter,
                    const QWidget* widget) {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    if (bar == nullptr) return;
    const QRect groove = style.subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarGroove, widget);
    const QRect handle = style.subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarSlider, widget);
    painter.save();
    painter.fillRect(groove, QColor(kScrollBarGroove));
    if (handle.isValid() && bar->maximum > bar->minimum) {
        // The handle sits inside the groove, with a rim of groove around it.
        const int across = bar->orientation == Qt::Vertical ? handle.width() : handle.height();
        const int rim = std::max(1, across / 6);
        const QRect inner = handle.adjusted(rim, rim, -rim, -rim);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kScrollBarHandle));
        painter.drawRoundedRect(inner, across / 3.0, across / 3.0);
    }
    painter.restore();
}

} // namespace rt
