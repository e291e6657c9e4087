#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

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

// Photos made by a test in a folder of its own, removed with it.
class Photos {
public:
    // A `cornerPicture` JPEG, with an EXIF orientation when not 0 and padded to `length` bytes when not 0.
    std::string jpeg(const std::string& name, int width, int height, int orientation = 0, int length = 0) {
        QByteArray bytes = jpegOf(cornerPicture(width, height));
        if (orientation != 0) bytes = withExifOrientation(bytes, static_cast<std::uint16_t>(orientation));
        if (length != 0) bytes = paddedTo(bytes, length);
        return file(name, bytes);
    }
    std::string file(const std::string& name, const QByteArray& bytes) {
        return writeFile(dir_.path(), QString::fromStdString(name), bytes).toStdString();
    }

private:
    QTemporaryDir dir_;
};

} // namespace fixtures
