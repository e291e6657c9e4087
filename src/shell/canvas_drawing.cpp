#include "shell/canvas_drawing.h"

#include "runtime/display/Renderer.h"

namespace lumivex {

rt::PixelBuffer::Ptr opaqueDrawingOf(const rt::Canvas& canvas) {
    auto drawing = rt::PixelBuffer::create(canvas.canvasWidth(), canvas.canvasHeight(), rt::kOpaqueWhite);
    rt::renderToBuffer(canvas, *drawing);
    // ERASE and ALPHA act on the drawing itself and can clear the white it started from.
    auto opaque = rt::PixelBuffer::create(drawing->width(), drawing->height(), rt::kOpaqueWhite);
    opaque->draw(*drawing);
    drawing->dispose();
    return opaque;
}

} // namespace lumivex
