#pragma once

#include "runtime/ui/List.h"

#include <QLinearGradient>

namespace lumivex {

// Wheel-list rows: grey at the top and bottom edges, white across the middle.
class MySpinnerListRenderer : public rt::ItemRenderer {
public:
    using rt::ItemRenderer::ItemRenderer;

    // The row background for a row of this size, from (0, 0).
    static QLinearGradient backgroundGradient(double width, double height);

protected:
    void drawBackground(QPainter& painter, const QRectF& rect, bool selected) const override;
};

} // namespace lumivex
