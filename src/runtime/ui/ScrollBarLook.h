#pragma once

#include <QRgb>

class QPainter;
class QStyle;
class QStyleOptionComplex;
class QWidget;

namespace rt {

// A grey track that stands out from the light panels and a dark handle that stands out from the track, both
// at 3 : 1 or more, so the bar shows where the content is.
inline constexpr QRgb kScrollBarGroove = 0x888888;
inline constexpr QRgb kScrollBarHandle = 0x333333;

// Paints a scroll bar's groove and handle over what the platform style drew for it.
void paintScrollBar(const QStyle& style, const QStyleOptionComplex& option, QPainter& painter,
                    const QWidget* widget);

} // namespace rt
