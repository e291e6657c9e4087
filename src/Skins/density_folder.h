#pragma once

#include <QSize>
#include <QString>

namespace lumivex {

// The icon folder matched to a screen: "assets/100/" to "assets/400/".
QString densityFolder(double dpi, QSize resolution);

} // namespace lumivex
