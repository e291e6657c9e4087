/*
 * Works out the numbers and texts of the save pop-up: the slider's starting value, the size for a
 * slider value, the size line and the file name.
 */
#include "shell/save_photo_size.h"

#include <cmath>

namespace lumivex {

namespace {
constexpr int kOfferedSide = 1300;
}

double initialResizeSliderValue(int mainWidth, int mainHeight) {
    // A photo 3000 wide starts at 100 / 2.3077, cut to 43, for which `saveSizeFor` gives a width
    // of 3000 - 30 * 57 = 1290.
    if (mainWidth > kOfferedSide || mainHeight > kOfferedSide)
        return std::trunc(100.0 / (static_cast<double>(mainWidth) / kOfferedSide));
    return 100;
}

PixelSize saveSizeFor(int mainWidth, int mainHeight, double v) {
    // Written as a negation so that NaN also keeps the full size.
    if (!(v < 100)) return {mainWidth, mainHeight};
    const double r = std::trunc(100 - v);
    const double w = mainWidth - (mainWidth / 100.0) * r;
    const double h = mainHeight - (mainHeight / 100.0) * r;
    return {static_cast<int>(std::trunc(w)), static_cast<int>(std::trunc(h))};
}

QString saveSizeLine(PixelSize size) {
    return QStringLiteral(" Photo width:%1 height:%2 pixels.").arg(size.width).arg(size.height);
}

QString savedPhotoName(std::int64_t epochMilliseconds) {
    return QStringLiteral("IMG_") + QString::number(epochMilliseconds, 16) + QStringLiteral(".jpg");
}

} // namespace lumivex
