#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

namespace fixtures {

// A picture whose top-left quarter is red and the rest blue, so a turn shows where that corner went.
QImage cornerPicture(int width, int height);

// The picture as a JPEG (quality 90) or a PNG.
QByteArray jpegOf(const QImage& image, int quality = 90);
QByteArray pngOf(const QImage& image);

// Inserts an APP1 EXIF block (big-endian TIFF, one Orientation entry) right after the JFIF header.
QByteArray withExifOrientation(const QByteArray& jpeg, std::uint16_t orientation);
// Pads a JPEG with a comment segment after its headers until it is exactly `length` bytes long.
QByteArray paddedTo(const QByteArray& jpeg, int length);

// Writes bytes to `dir`/`name` and returns the full path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes);

} // namespace fixtures
