#pragma once

#include "runtime/draw/Graphics.h"
#include "runtime/pixels/PixelBuffer.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace rt {

// Draws `mask` into `pixels` with the ALPHA blend: over the drawing's bounding rectangle every pixel keeps
// its colour and has its alpha multiplied by the drawing's alpha there (0 where nothing is filled);
// pixels outside that rectangle stay as they are.
void maskWithDrawing(PixelBuffer& pixels, const Graphics& mask);

// Multiplies every pixel's alpha by the alpha of `gradient` at the pixel's centre, the gradient laid out
// in the buffer's own pixels: what a gradient fill of the whole buffer drawn with the ALPHA blend gives,
// without painting that fill into a picture first.
void maskWithGradient(PixelBuffer& pixels, const GradientPaint& gradient);
// The same over `area` only, which is what a mask of one gradient-filled rectangle on whole pixels gives:
// pixels outside it are cleared when `clearOutside` (the mask began with a clearing rectangle), otherwise
// left alone.
void maskWithGradient(PixelBuffer& pixels, const GradientPaint& gradient, QRect area, bool clearOutside);

// Black gradient stops of the given (alpha, ratio): in a mask only alpha counts.
std::vector<GradientStop> alphaStops(std::initializer_list<std::pair<double, double>> alphaAtRatio);

// Starts a mask with a fully transparent rectangle over the whole width × height, so that the mask clears
// every pixel that its later fills do not cover.
void addClearingRect(Graphics& mask, int width, int height);

// Fills `area` of `pixels` with a gradient, source over.
void fillGradient(PixelBuffer& pixels, GradientType type, std::vector<GradientStop> stops,
                  const GradientBox& box, SpreadMethod spread, QRectF area);

} // namespace rt
