#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QStringList>

namespace lumivex {

// Fade-mask indices: 0 none, 1 to 4 gradient fades, 5 to 9 rounded corners, 10 to 12 tiled dots.
inline constexpr int kFadeMaskCount = 13;

// The entries of a fade wheel list, one per mask index.
QStringList fadeMaskNames();

// The alpha picture of `mask` at `amount` (0 to 100) over a width × height member; null when the index
// draws nothing (0 or out of range) or a dot tile would be under one pixel.
rt::PixelBuffer::Ptr fadeMaskPicture(int mask, double amount, int width, int height);
// Only `window` of that picture, pixel for pixel the same.
rt::PixelBuffer::Ptr fadeMaskPicture(int mask, double amount, int width, int height, QRect window);

// Multiplies the pixels' alpha by the mask built at their own size; false when nothing was drawn.
bool drawFadeMask(rt::PixelBuffer& pixels, int mask, double amount);

// Masks a member's pixels at its own size (the whole picture's, when its pixels are a window of one); a
// null member or one without pixels is left alone.
bool drawFadeMask(const rt::Bitmap* member, int mask, double amount);

} // namespace lumivex
