/*
 * Checks the raw bytes of a JPEG or PNG by hand before Qt decodes them into a PixelBuffer. inspect
 * picks the format from the leading bytes and passes them to inspectJpeg or inspectPng, which fill
 * a Declared with the header's size and refuse files that look cut short. Only when that passes
 * does decodePicture hand the same bytes to QImageReader, asking for a smaller JPEG when
 * reductionFor allows it. Failure shows as a result without pixels plus a message in error.
 */
#include "runtime/services/ImageDecoder.h"
#include "runtime/services/JpegScans.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <mutex>
#include <new>

namespace rt {

namespace {

struct Declared {
    const char* format = nullptr;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The cast to unsigned char matters where char is signed: a plain 0xFF would widen to -1 and spoil
// the marker tests and shifts. Callers check the range first.
unsigned byteAt(const QByteArray& b, qsizetype i) {
    return static_cast<unsigned char>(b[i]);
}
unsigned be16(const QByteArray& b, qsizetype i) {
    return byteAt(b, i) << 8 | byteAt(b, i + 1);
}
std::uint32_t be32(const QByteArray& b, qsizetype i) {
    return static_cast<std::uint32_t>(be16(b, i)) << 16 | be16(b, i + 2);
}

// C4, C8 and CC lie inside the frame range but start other segments (Huffman tables, a reserved
// code, arithmetic conditioning), so they carry no size to read.
bool isFrameMarker(unsigned m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the JPEG segments up to the first scan: the frame gives the size, and the file must end with
// an end-of-image marker after that scan, or else hold whole scans (a truncated file has neither).
bool inspectJpeg(const QByteArray& b, Declared& d, QString* error) {
    const qsizetype n = b.size();
    qsizetype pos = 2;
    bool haveFrame = false;
    while (true) {
        while (pos < n && byteAt(b, pos) != 0xFF)
            ++pos; // tolerate stray bytes between segments
        while (pos < n && byteAt(b, pos) == 0xFF)
            ++pos;
        if (pos >= n) break;
        const unsigned m = byteAt(b, pos);
        const qsizetype markerAt = pos - 1;
        ++pos;
        // These markers stand alone with no length field; reading one would misplace the segments
        // after them.
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
        if (m == 0xD9) break;
        if (pos + 2 > n) break;
        // The length counts its own two bytes, so pos + len is where the next segment starts and a
        // value under 2 is malformed.
        const unsigned len = be16(b, pos);
        if (len < 2 || pos + len > n) break;
        if (isFrameMarker(m) && !haveFrame) {
            // Length (2), precision (1), height (2) and width (2) take 7 bytes, the last at pos +
            // 6.
            if (len < 7) break;
            d.height = be16(b, pos + 3);
            d.width = be16(b, pos + 5);
            haveFrame = true;
        }
        if (m == 0xDA) {
            if (!haveFrame) break;
            // Without an end marker the file opens only if its scans are whole (just the marker lost).
            if (b.indexOf(QByteArrayView("\xFF\xD9", 2), markerAt + 2 + len) < 0 && !jpegScansComplete(b)) {
                *error = QStringLiteral("The picture file is incomplete.");
                return false;
            }
            return true;
        }
        pos += len;
    }
    *error = haveFrame ? QStringLiteral("The picture file is incomplete.")
                       : QStringLiteral("The file holds no readable picture.");
    return false;
}

bool inspectPng(const QByteArray& b, Declared& d, QString* error) {
    // The 8 signature bytes and the 25-byte IHDR chunk make 33; the chunk's type sits at 12, its
    // width at 16 and its height at 20.
    if (b.size() < 33 || b.mid(12, 4) != "IHDR") {
        *error = QStringLiteral("The file holds no readable picture.");
        return false;
    }
    d.width = be32(b, 16);
    d.height = be32(b, 20);
    if (b.lastIndexOf(QByteArrayView("IEND", 4)) < 33) {
        *error = QStringLiteral("The picture file is incomplete.");
        return false;
    }
    return true;
}

bool inspect(const QByteArray& b, Declared& d, QString* error) {
    if (b.isEmpty()) {
        *error = QStringLiteral("The file is empty.");
        return false;
    }
    bool ok = false;
    if (b.size() >= 3 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8 && byteAt(b, 2) == 0xFF) {
        d.format = "jpeg";
        ok = inspectJpeg(b, d, error);
    } else if (b.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8))) {
        d.format = "png";
        ok = inspectPng(b, d, error);
    } else {
        *error = QStringLiteral("The file is not a JPEG or PNG picture.");
        return false;
    }
    if (!ok) return false;
    if (d.width <= 0 || d.height <= 0) {
        *error = QStringLiteral("The picture declares no size.");
        return false;
    }
    if (d.width * d.height > kMaxDecodePixels) {
        *error = QStringLiteral("The picture is too large (more than 100 megapixels).");
        return false;
    }
    return true;
}

// Largest reduction 1/2, 1/4 or 1/8 that keeps the longer side at or above maxSide.
int reductionFor(const Declared& d, int maxSide) {
    if (maxSide <= 0) return 1;
    const std::int64_t longer = std::max(d.width, d.height);
    for (int denom : {8, 4, 2}) {
        // Rounds up, as the scaled size in decodePicture does. With a longer side of 4000 and
        // maxSide 1000, 8 gives 500 and is passed over, then 4 gives 1000 and is returned.
        if ((longer + denom - 1) / denom >= maxSide) return denom;
    }
    return 1;
}

} // namespace

DecodedImage decodePicture(const QByteArray& bytes, const DecodeOptions& options, QString* error) {
    QString ignored;
    if (error == nullptr) error = &ignored;
    DecodedImage out;
    Declared d;
    if (!inspect(bytes, d, error)) return out;
    out.fullSize = QSize(static_cast<int>(d.width), static_cast<int>(d.height));

    // Allow the largest accepted picture (4 bytes a pixel) and no more.
    static std::once_flag limitOnce;
    // Qt keeps one limit for the whole process, in megabytes, so it is set once; the extra 16
    // covers the division rounding down.
    std::call_once(limitOnce, [] {
        QImageReader::setAllocationLimit(static_cast<int>(kMaxDecodePixels * 4 / (1024 * 1024)) + 16);
    });

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, d.format);
    // Orientation stored in the file is not applied, so the pixels keep the axes of the declared
    // width and height.
    reader.setAutoTransform(false);
    const int denom = std::string_view(d.format) == "jpeg" ? reductionFor(d, options.maxSide) : 1;
    if (denom > 1) {
        reader.setScaledSize(QSize(static_cast<int>((d.width + denom - 1) / denom),
                                   static_cast<int>((d.height + denom - 1) / denom)));
        out.reducedScale = true;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        *error = QStringLiteral("The picture could not be decoded: %1").arg(reader.errorString());
        out.reducedScale = false;
        return out;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    try {
        out.pixels = PixelBuffer::fromImage(image);
    } catch (const std::bad_alloc&) {
        out.pixels.reset();
    }
    if (!out.pixels) *error = QStringLiteral("Not enough memory for the picture.");
    return out;
}

} // namespace rt
