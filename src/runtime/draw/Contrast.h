#pragma once

#include <QColor>

namespace rt {

// The least contrast at which text reads comfortably.
inline constexpr double kLegibleContrast = 4.5;

// The contrast of two colours, from 1 to 21, by their relative luminance.
double contrastRatio(QColor a, QColor b);

// `text` where it reads on `surface`, else black or white, whichever reads better there.
QColor legibleOn(QColor surface, QColor text);

} // namespace rt
