#include "runtime/services/JpegEncoder.h"

#include <QBuffer>
#include <QImageWriter>

namespace rt {

QByteArray encodeJpeg(const PixelBuffer& pixels, int quality) {
    if (pixels.isDisposed()) return {};
    QImage image = pixels.toImage().convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(image)) return {};
    return out;
}

} // namespace rt
