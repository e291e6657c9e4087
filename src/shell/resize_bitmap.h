#pragma once

#include "runtime/pixels/PixelBuffer.h"
#include "runtime/pixels/ScaledRows.h"

#include <memory>

namespace lumivex {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The one scale factor of `resizeBitmap`: from the width when the source is wider than tall, else from
// the height.
double fitFactor(int sourceWidth, int sourceHeight, double width, double height);

// The size `resizeBitmap` gives: one factor from the width when the source is wider than tall, else from
// the height; each side cut toward zero. The other bound plays no part, so the result can exceed it.
PixelSize uniformFitSize(int sourceWidth, int sourceHeight, double width, double height);

// A new opaque-white bitmap of `uniformFitSize` with `source` drawn into it smoothed; may enlarge.
rt::PixelBuffer::Ptr resizeBitmap(const rt::PixelBuffer& source, double width, double height);
// The same pixels, worked out band by band as they are read, for a caller that streams them (the save).
std::unique_ptr<rt::ScaledRows> resizedRows(const rt::PixelBuffer& source, double width, double height);

} // namespace lumivex
