#pragma once

#include "runtime/display/TextField.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QRect>
#include <QTransform>

namespace rt {

// Paints a text field: on screen its background, border and caret too; into buffers the text alone.
void paintTextField(const TextField& field, PixelBuffer& dest, const QTransform& toDevice, QRect clip,
                    double alpha, bool screen);

} // namespace rt
