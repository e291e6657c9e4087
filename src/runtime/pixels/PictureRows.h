#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <cstdint>

namespace rt {

// A run of rows in premultiplied ARGB32: the first row, and the distance between rows in pixels.
struct RowBand {
    const std::uint32_t* first = nullptr;
    int stride = 0;
};

// A picture read a band of rows at a time, top to bottom, so one that is worked out on the fly (a scaled
// drawing) never has to exist whole.
class PictureRows {
public:
    virtual ~PictureRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Rows [first, first + count), valid until the next call; count is at most `bandHeight()`.
    virtual RowBand band(int first, int count) = 0;
    virtual int bandHeight() const { return height(); }
};

// The rows of a buffer, read in place.
class BufferRows final : public PictureRows {
public:
    explicit BufferRows(const PixelBuffer& pixels) : pixels_(pixels) {}
    int width() const override { return pixels_.width(); }
    int height() const override { return pixels_.height(); }
    RowBand band(int first, int) override { return {pixels_.row(first), pixels_.stridePixels()}; }

private:
    const PixelBuffer& pixels_;
};

} // namespace rt
