#pragma once

#include "runtime/display/Canvas.h"
#include "runtime/pixels/PixelBuffer.h"

namespace lumivex {

// The canvas as it shows, its backing and every member with its filters, drawn over opaque white; where an
// ERASE or ALPHA layer cleared the drawing the white shows, so no pixel is left transparent.
rt::PixelBuffer::Ptr opaqueDrawingOf(const rt::Canvas& canvas);

} // namespace lumivex
