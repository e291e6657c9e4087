/*
 * Writes a fixed set of pictures into a folder and returns their paths. Pictures are painted in
 * memory, encoded, and in some cases altered as bytes before they are written: one gains an
 * orientation entry and one is cut to a third. Another file holds one repeated byte instead of a
 * picture, and the last path gets no file at all.
 */
#include "SamplePhotos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace monkey {

namespace {

QImage picture(int width, int height, bool alpha) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(0, 0, 0, 0) : QColor(40, 90, 160));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 60, 40, 200));
    painter.drawEllipse(QRectF(width * 0.1, height * 0.1, width * 0.6, height * 0.7));
    painter.setBrush(QColor(250, 230, 60));
    painter.drawRect(QRectF(0, 0, width / 4.0, height / 4.0));
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

// An APP1 block with one big-endian Orientation entry, right after the JPEG's SOI marker.
QByteArray withOrientation(const QByteArray& jpeg, char orientation) {
    // The explicit lengths keep the zero bytes, at which a plain literal would end.
    const QByteArray tiff = QByteArray("MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 19) +
                            QByteArray(1, orientation) + QByteArray(6, '\0');
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The length field counts its own two bytes as well: 6 + 26 + 2 gives 34.
    const int length = static_cast<int>(body.size()) + 2;
    QByteArray app1("\xff\xe1", 2);
    app1.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xff)).append(body);
    // Files of 64 KiB or less are not read for EXIF, so comments pad it past that.
    QByteArray padding;
    // One comment cannot do it, as its two-byte length ends at 65535. 0x9c40 is 40000, so each
    // adds 40002 bytes with its marker, 80004 in all.
    for (int i = 0; i < 2; ++i)
        padding.append("\xff\xfe\x9c\x40", 4).append(QByteArray(0x9c40 - 2, ' '));
    return jpeg.left(2) + app1 + padding + jpeg.mid(2);
}

QString write(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

} // namespace

std::vector<QString> writeSamplePhotos(const QString& dir) {
    QDir().mkpath(dir);
    const QByteArray landscape = encoded(picture(800, 600, false), "JPEG");
    // Orientation 6 means a quarter turn, so turned.jpg is stored as 1200x500 but shows as
    // 500x1200 once that is applied.
    return {
        write(dir, "landscape.jpg", landscape),
        write(dir, "turned.jpg", withOrientation(encoded(picture(1200, 500, false), "JPEG"), 6)),
        write(dir, "portrait.png", encoded(picture(300, 700, true), "PNG")),
        write(dir, "large.jpg", encoded(picture(2400, 1800, false), "JPEG")),
        write(dir, "dot.png", encoded(picture(1, 1, false), "PNG")),
        write(dir, "truncated.jpg", landscape.left(landscape.size() / 3)),
        write(dir, "noise.jpg", QByteArray(4096, '\x5a')),
        QDir(dir).filePath("missing.jpg"),
    };
}

} // namespace monkey
