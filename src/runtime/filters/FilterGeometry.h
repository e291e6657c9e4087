#pragma once

#include "runtime/filters/Filters.h"

#include <QPointF>
#include <QRect>

namespace rt::filters {

// The box widths and pass count of one blur, with the growth it causes on each side.
struct BlurBoxes {
    double widthX = 0; // 0: no blur on that axis
    double widthY = 0;
    int passes = 1;
    int growX = 0;
    int growY = 0;
    bool none() const { return widthX == 0 && widthY == 0; }
};

BlurBoxes blurBoxes(double blurX, double blurY, int quality);

// (d·cos θ, d·sin θ) for an angle in degrees clockwise from +x with y down.
QPointF offsetOf(double distance, double angleDegrees);

// A finite value, else `fallback`.
double finiteOr(double v, double fallback);

// `r` moved by a real offset, widened to whole pixels that cover it.
QRect translatedOutward(QRect r, QPointF offset);

} // namespace rt::filters
