#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/pixels/BlendMode.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QTransform>
#include <optional>

namespace rt {

// Draws `root` with its content, children and filters into `dest` through `m`, source over the pixels
// already there (the caller chooses them, e.g. opaque white). The root's own transform, alpha and blend
// mode are left out, as when a canvas is drawn into a bitmap; a canvas root clips to its size.
// Screen-only nodes are left out unless `includeScreenOnly`. A filter's map point is measured from the
// top-left corner of its node's bounds as drawn, whatever the node's flip or turn (docs/filter-placement.md).
void renderToBuffer(const DisplayObject& root, PixelBuffer& dest, const QTransform& m = {},
                    bool includeScreenOnly = false);

// The on-screen path: as renderToBuffer with screen-only nodes, for `deviceScale` device pixels per canvas
// pixel. `dest` holds the canvas at that scale; filter quantities stay in canvas pixels.
void renderForScreen(const DisplayObject& root, PixelBuffer& dest, double deviceScale);

// As renderToBuffer, compositing the whole drawing with `alpha` and `mode` (ALPHA and ERASE change only
// the pixels inside the drawing's bounds), within `clip` of `dest`.
void drawToBuffer(const DisplayObject& root, PixelBuffer& dest, const QTransform& m, double alpha,
                  BlendMode mode, std::optional<QRect> clip = std::nullopt, bool includeScreenOnly = false);

// A number that changes whenever anything `root` would draw changes (node state, drawings, text, the
// generation of any pixel buffer or displacement map in the tree). Cheap enough to poll every frame.
std::uint64_t renderSignature(const DisplayObject& root, bool includeScreenOnly = true);

// The deepest node under a point of the root's coordinates that takes touches (sprites with a fill
// there and text fields), or null.
DisplayObject* hitTest(const DisplayObject& root, QPointF rootPoint);

} // namespace rt
