#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <initializer_list>

namespace assetgen {

// A closed outline through `corners`, in order.
inline QPainterPath polygonPath(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(corners));
    path.closeSubpath();
    return path;
}

// A white disc whose alpha falls from `alpha` at its centre to nothing at its rim.
inline void glowDisc(QPainter& p, QPointF centre, qreal radius, int alpha) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

} // namespace assetgen
