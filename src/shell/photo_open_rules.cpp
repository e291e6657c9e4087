/*
 * Holds the arithmetic and tests for opening a photo, with no state of its own. Orientation gives
 * the upright size, the cap gives the document size, and the stage gives the bound that the
 * preview is fitted into.
 */
#include "shell/photo_open_rules.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

bool hasPhotoSignature(std::span<const std::uint8_t> bytes) {
    // Checked first, so the indexing below stays within the span; 10 bytes are refused, 11 go on.
    if (bytes.size() <= 10) return false;
    const bool jpeg = bytes[0] == 0xFF && bytes[1] == 0xD8;
    const bool png = bytes[0] == 0x89 && bytes[1] == 0x50;
    return jpeg || png;
}

int quarterTurnsFor(int orientation) {
    switch (orientation) {
    case 3:
        return 2;
    case 6:
        return 1;
    case 8:
        return 3;
    default:
        return 0;
    }
}

PixelSize uprightSize(PixelSize decoded, int orientation) {
    if (quarterTurnsFor(orientation) % 2 == 1) return {decoded.height, decoded.width};
    return decoded;
}

bool isTooLargeToHold(PixelSize size) {
    // Widened before multiplying, since 50000 x 50000 would overflow a 32-bit int.
    return static_cast<std::int64_t>(size.width) * size.height > kMaxPhotoPixels;
}

PixelSize documentSizeFor(PixelSize upright) {
    if (upright.width <= kDocumentCap && upright.height <= kDocumentCap) return upright;
    const PixelSize capped = uniformFitSize(upright.width, upright.height, kDocumentCap, kDocumentCap);
    // A very narrow photo keeps at least one row or column.
    return {std::max(1, capped.width), std::max(1, capped.height)};
}

PixelSize previewBoundFor(int stageWidth, int stageHeight, int photoRowRoom) {
    const int height = static_cast<int>(std::trunc(stageHeight / 100.0 * 72));
    return {stageWidth, photoRowRoom > 0 ? std::min(height, photoRowRoom) : height};
}

PixelSize previewSizeFor(PixelSize document, PixelSize bound) {
    const PixelSize first = uniformFitSize(document.width, document.height, bound.width, bound.height);
    if (first.width <= bound.width && first.height <= bound.height) return first;
    const int side = bound.width < bound.height ? bound.width : bound.height;
    return uniformFitSize(document.width, document.height, side, side);
}

int reducedDecodeDenominator(PixelSize full) {
    const int longer = std::max(full.width, full.height);
    int denominator = 1;
    // Later hits overwrite earlier ones, so the largest divisor wins: 3997 gives 1999, 1000 and
    // 500, hence 4.
    for (int d : {2, 4, 8}) {
        // The decoder rounds scaled sides up.
        if ((longer + d - 1) / d >= kDocumentCap) denominator = d;
    }
    return denominator;
}

} // namespace lumivex
