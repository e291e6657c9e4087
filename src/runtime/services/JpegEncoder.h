#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <QByteArray>

namespace rt {

class JpegEncoder {
public:
    virtual ~JpegEncoder() = default;
    // Quality 0..100; an empty result means the encoding failed.
    virtual QByteArray encode(const PixelBuffer& pixels, int quality) = 0;
};

// The encoding itself (alpha dropped, colours as stored over black).
QByteArray encodeJpeg(const PixelBuffer& pixels, int quality);

} // namespace rt
