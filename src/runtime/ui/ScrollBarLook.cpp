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
    const bool vertical = bar->orientation == Qt::Vertical;
    const int across = vertical ? groove.width() : groove.height();
    painter.save();
    // A thin grey track down the middle of a bar as wide as a finger, the panel showing either side of it.
    painter.fillRect(groove, bar->palette.color(QPalette::Window));
    const int track = std::max(2, across / 4);
    const int side = (across - track) / 2;
    painter.fillRect(vertical ? groove.adjusted(side, 0, -side, 0) : groove.adjusted(0, side, 0, -side),
                     QColor(kScrollBarGroove));
    if (handle.isValid() && bar->maximum > bar->minimum) {
        // The handle is wider than the track, with a rim of panel around it.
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
