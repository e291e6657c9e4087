/*
 * Computes where a scroll bar's handle, groove and page areas lie along its length from its range,
 * page and position.
 */
#include "runtime/ui/TouchScrollBar.h"

#include <QStyleOptionSlider>
#include <algorithm>

namespace rt {

std::optional<QRect> touchScrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part,
                                        int minimumHandle) {
    const QRect all = bar.rect;
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? all.width() : all.height();
    // Widened to 64 bits because the difference of two ints can overflow an int.
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    const qint64 page = std::max(0, bar.pageStep);
    // The handle's share is page / (range + page): length 200, range 300 and page 100 give 50. The
    // minimum is capped at the bar's length, since std::clamp needs its low bound no higher than
    // its high one.
    int handle = range > 0 ? static_cast<int>(length * page / (range + page)) : length;
    handle = std::clamp(handle, std::min(minimumHandle, length), length);
    // Positions map onto length - handle, so the handle never runs past the end: position 150 of
    // 0..300 starts at 75 here.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - handle, bar.upsideDown);
    const auto span = [&](int from, int size) {
        return horizontal ? QRect(all.left() + from, all.top(), size, all.height())
                          : QRect(all.left(), all.top() + from, all.width(), size);
    };
    switch (part) {
    case QStyle::SC_ScrollBarAddLine:
    case QStyle::SC_ScrollBarSubLine:
        // An empty rectangle means a part without area, unlike nullopt for a part not handled
        // here.
        return QRect();
    case QStyle::SC_ScrollBarGroove:
        return all;
    case QStyle::SC_ScrollBarSlider:
        return span(start, handle);
    case QStyle::SC_ScrollBarSubPage:
        return span(0, start);
    case QStyle::SC_ScrollBarAddPage:
        return span(start + handle, length - start - handle);
    default:
        return std::nullopt;
    }
}

} // namespace rt
