/*
 * Keeps text readable by comparing the relative luminances of two colours and replacing the text
 * colour with black or white when the ratio falls below kLegibleContrast.
 */
#include "runtime/draw/Contrast.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrastRatio(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    // The brighter luminance goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor legibleOn(QColor surface, QColor text) {
    if (contrastRatio(surface, text) >= kLegibleContrast) return text;
    const QColor black(0, 0, 0), white(255, 255, 255);
    return contrastRatio(surface, black) >= contrastRatio(surface, white) ? black : white;
}

} // namespace rt
