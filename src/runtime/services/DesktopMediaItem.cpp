/*
 * Reads a picture file from disk in one blocking call, with readWholeFile serving both readAll,
 * which reports errors, and decoderBytes, which drops them.
 */
#include "runtime/services/DesktopMediaItem.h"

#include <QFile>
#include <QFileInfo>

namespace rt {

std::optional<QByteArray> readWholeFile(const QString& path, QString* error) {
    QString ignored;
    if (error == nullptr) error = &ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const qint64 size = file.size();
    QByteArray bytes = file.read(size);
    // A short read counts as failure, so callers never get part of a file. An empty file passes
    // and gives an empty array, not nullopt.
    if (bytes.size() != size) {
        *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

qint64 DesktopMediaItem::fileSize() const {
    const QFileInfo info(path_);
    // -1 marks a missing file, since 0 is a real size.
    return info.exists() ? info.size() : -1;
}

std::optional<QByteArray> DesktopMediaItem::readAll(QString* error) {
    return readWholeFile(path_, error);
}

bool DesktopMediaItem::openStream(StreamHandlers, QString* error) {
    if (error != nullptr) *error = QStringLiteral("This item reads synchronously.");
    return false;
}

std::optional<QByteArray> DesktopMediaItem::decoderBytes() const {
    return readWholeFile(path_, nullptr);
}

} // namespace rt
