#pragma once

#include "shell/resize_bitmap.h"

#include <QString>
#include <cstdint>

namespace lumivex {

// The value the save pop-up gives `Slider_Resize` for a photo of this opened size.
double initialResizeSliderValue(int mainWidth, int mainHeight);

// The save size for slider value `v`: below 100 it shrinks by the whole part of 100 - v percent.
PixelSize saveSizeFor(int mainWidth, int mainHeight, double v);

// " Photo width:W height:H pixels."
QString saveSizeLine(PixelSize size);

// "IMG_" + the time in lower-case hexadecimal milliseconds + ".jpg".
QString savedPhotoName(std::int64_t epochMilliseconds);

} // namespace lumivex
