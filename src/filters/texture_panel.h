#pragma once

#include "runtime/pixels/BlendMode.h"
#include "runtime/pixels/PixelBuffer.h"

#include <optional>

namespace lumivex {

inline constexpr int kTextureCount = 25;
inline constexpr int kTexturePlacements = 14;

// A transparent width × height bitmap with `tile` repeated from its top-left corner, unsmoothed: over the
// whole area, or, with `borderLine`, only along an outline of that width centred on the edges.
rt::PixelBuffer::Ptr textureCover(const rt::PixelBuffer::Ptr& tile, int width, int height,
                                  std::optional<double> borderLine);

// Multiplies each pixel's alpha by the mask of `placement` (2 to 13) at `size` (the size slider, read as a
// whole number); other placements leave the pixels as they are.
void applyTextureMask(rt::PixelBuffer& pixels, int placement, double size);

// The blend list's index as a mode; an unknown index gives NORMAL.
rt::BlendMode textureBlendMode(int index);

} // namespace lumivex
