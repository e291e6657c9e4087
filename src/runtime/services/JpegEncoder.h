#pragma once

#include "runtime/pixels/PictureRows.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QByteArray>

namespace rt {

class JpegEncoder {
public:
    virtual ~JpegEncoder() = default;
    // Quality 0..100; an empty result means the encoding failed.
    virtual QByteArray encode(PictureRows& rows, int quality) = 0;
    QByteArray encode(const PixelBuffer& pixels, int quality);
};

// The encoding itself, read band by band from `rows`: alpha is dropped, translucent pixels keep their
// straight colours.
QByteArray encodeJpeg(PictureRows& rows, int quality);
QByteArray encodeJpeg(const PixelBuffer& pixels, int quality);

} // namespace rt
