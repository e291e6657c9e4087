/*
 * Draws a test picture, encodes it in memory, edits the bytes and writes them to disk. Each step
 * takes and returns a whole byte array, so the steps chain. The orientation block has to go in
 * before the padding: added afterwards, its 36 bytes would push the file past the length asked
 * for. Failed encodes, impossible padding and failed writes throw std::runtime_error.
 */
#include "photo_open_fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace fixtures {

namespace {

void appendBigEndian16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v >> 8));
    out.append(static_cast<char>(v & 0xFF));
}

void appendBigEndian32(QByteArray& out, std::uint32_t v) {
    appendBigEndian16(out, static_cast<std::uint16_t>(v >> 16));
    appendBigEndian16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}

// Where a new segment goes: after SOI and a JFIF APP0 when there is one.
int headerEnd(const QByteArray& jpeg) {
    // The APP0 length counts its own two bytes but not the marker, so the next segment starts at 4
    // + length: 20 for the usual length of 16.
    if (jpeg.size() > 20 && static_cast<unsigned char>(jpeg[2]) == 0xFF &&
        static_cast<unsigned char>(jpeg[3]) == 0xE0)
        return 4 + ((static_cast<unsigned char>(jpeg[4]) << 8) | static_cast<unsigned char>(jpeg[5]));
    return 2;
}

QByteArray encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) throw std::runtime_error("encoding a test picture failed");
    return bytes;
}

} // namespace

QImage cornerPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(255, 0, 0));
    return image;
}

QByteArray jpegOf(const QImage& image, int quality) {
    return encoded(image, "JPG", quality);
}

QByteArray pngOf(const QImage& image) {
    return encoded(image, "PNG", -1);
}

QByteArray withExifOrientation(const QByteArray& jpeg, std::uint16_t orientation) {
    // The explicit size keeps the zero byte in the literal. The 8 appended next is the offset of
    // the directory, which follows this 8-byte header directly.
    QByteArray tiff("MM\0*", 4);
    appendBigEndian32(tiff, 8);
    appendBigEndian16(tiff, 1);      // one entry
    appendBigEndian16(tiff, 0x0112); // Orientation
    appendBigEndian16(tiff, 3);      // SHORT
    appendBigEndian32(tiff, 1);      // count
    appendBigEndian16(tiff, orientation);
    // A SHORT fills half of the four-byte value field, so two zero bytes complete the 12-byte
    // entry.
    appendBigEndian16(tiff, 0);
    appendBigEndian32(tiff, 0); // no next directory

    QByteArray app1("\xFF\xE1", 2);
    // The segment length leaves out the marker: 2 + 6 + 26 = 34.
    appendBigEndian16(app1, static_cast<std::uint16_t>(2 + 6 + tiff.size()));
    app1.append("Exif\0\0", 6);
    app1.append(tiff);

    QByteArray out = jpeg;
    out.insert(headerEnd(jpeg), app1);
    return out;
}

QByteArray paddedTo(const QByteArray& jpeg, int length) {
    QByteArray out = jpeg;
    // When this is zero or negative the loop is skipped and the JPEG comes back unchanged.
    int missing = length - static_cast<int>(jpeg.size());
    int at = headerEnd(jpeg);
    // Skip an APP1 placed after the header so it stays where the EXIF reader looks.
    if (out.size() > at + 4 && static_cast<unsigned char>(out[at]) == 0xFF &&
        static_cast<unsigned char>(out[at + 1]) == 0xE1)
        at += 2 + ((static_cast<unsigned char>(out[at + 2]) << 8) | static_cast<unsigned char>(out[at + 3]));
    while (missing > 0) {
        if (missing < 4) throw std::runtime_error("cannot pad by fewer than 4 bytes");
        // The 16-bit length also counts its own two bytes, so a body can hold at most 65535 - 2.
        int body = std::min(missing - 4, 65533);
        // Avoids a rest too small for another segment. With 65539 missing, a full body would leave
        // 2, so it shrinks to 65529 and leaves 6, which the next round fills with a body of 2.
        if (missing - (body + 4) > 0 && missing - (body + 4) < 4) body -= 4;
        QByteArray segment("\xFF\xFE", 2);
        appendBigEndian16(segment, static_cast<std::uint16_t>(body + 2));
        segment.append(QByteArray(body, 'x'));
        out.insert(at, segment);
        at += segment.size();
        missing -= static_cast<int>(segment.size());
    }
    return out;
}

QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir + "/" + name;
    QFile file(path);
    // The file object closes on return, so the bytes are on disk before a caller opens the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("writing a test file failed");
    return path;
}

} // namespace fixtures
