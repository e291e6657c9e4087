#pragma once

#include "shell/resize_bitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumivex {

inline constexpr std::size_t kExifPrefixBytes = 65536;
inline constexpr int kDocumentCap = 1000;
// Pictures above this many pixels are refused before anything is allocated for them.
inline constexpr std::int64_t kMaxPhotoPixels = 100'000'000;

// A file-browser choice counts as a photo when longer than 10 bytes and starting FF D8 or 89 50.
bool hasPhotoSignature(std::span<const std::uint8_t> bytes);

// Clockwise quarter turns for an EXIF orientation: 3 -> 2, 6 -> 1, 8 -> 3, anything else 0.
int quarterTurnsFor(int orientation);
PixelSize uprightSize(PixelSize decoded, int orientation);

bool isTooLargeToHold(PixelSize size);

// The document keeps the photo's size unless a side exceeds 1000, then it is fitted into 1000 x 1000
// (at least one pixel a side).
PixelSize documentSizeFor(PixelSize upright);

// The stage width by 72 % of the stage height, cut to whole pixels, and no taller than the photo row's
// room between the top bar and the panel strip, so a portrait photo leaves the effects list on screen and
// no panel covers it; a room of 0 or less (nothing laid out yet) bounds nothing.
PixelSize previewBoundFor(int stageWidth, int stageHeight, int photoRowRoom);

// The first fit into the bound, refitted into a square of the smaller bound when it overflows.
PixelSize previewSizeFor(PixelSize document, PixelSize bound);

// The largest JPEG scale denominator (1, 2, 4 or 8) whose decode still covers the document size.
int reducedDecodeDenominator(PixelSize full);

} // namespace lumivex
