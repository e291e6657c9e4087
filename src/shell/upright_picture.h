#pragma once

#include "runtime/pixels/PixelBuffer.h"
#include "runtime/services/ImageDecoder.h"
#include "shell/resize_bitmap.h"

namespace lumivex {

// The decoded picture turned upright by its EXIF `orientation` and drawn at `target` (the upright size of
// the whole picture or a fit of it) over `fill`. The turn is an exact remap; a change of size is a
// smoothed scaling, uniform for a picture decoded whole, per side for one the decoder reduced.
rt::PixelBuffer::Ptr uprightPicture(const rt::DecodedImage& image, int orientation, PixelSize target,
                                    rt::Argb fill);

} // namespace lumivex
