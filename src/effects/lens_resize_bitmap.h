#pragma once

#include "runtime/pixels/PixelBuffer.h"
#include "shell/resize_bitmap.h"

namespace lumivex {

// The size `Lens_resizeBitmap` gives: the fit of `resizeBitmap`, one factor from one requested side.
PixelSize lensFitSize(int sourceWidth, int sourceHeight, double width, double height);

// A new transparent bitmap of `lensFitSize` with `source` drawn into it smoothed; may enlarge. The source
// is left as it is.
rt::PixelBuffer::Ptr Lens_resizeBitmap(const rt::PixelBuffer& source, double width, double height);

// Only `window` of what `Lens_resizeBitmap` gives, pixel for pixel the same; `window` lies within it.
rt::PixelBuffer::Ptr Lens_resizeBitmap(const rt::PixelBuffer& source, double width, double height,
                                       QRect window);

} // namespace lumivex
