/*
 * Turns a file-browser choice into bytes for the decoder, ending the attempt as an invalid photo
 * when the file cannot be opened, is too long or lacks a photo signature.
 */
#include "runtime/ui/Label.h"
#include "shell/Lumivex.h"
#include "shell/photo_open_rules.h"
#include "shell/status_messages.h"

#include <QFile>

namespace {
// Far above any photo the decoder accepts; a longer file is not read into memory at all.
constexpr qint64 kMaxPhotoFileBytes = qint64(1) << 30;
} // namespace

void Lumivex::onFileSelected(const QStringList& pathFragments) {
    const QString path = pathFragments.join(QStringLiteral("-"));
    QByteArray bytes;
    QFile file(path);
    // The size is checked before reading, and exactly 1 GiB still passes.
    const bool readable = file.open(QIODevice::ReadOnly) && file.size() <= kMaxPhotoFileBytes;
    if (readable) {
        bytes = file.read(file.size());
        file.close();
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    if (!readable || !lumivex::hasPhotoSignature({data, static_cast<std::size_t>(bytes.size())})) {
        endPhotoRoad(QStringLiteral("invalid photo"), lumivex::kInvalidPhotoTone);
        return;
    }
    // Must come before the decode call, which moves the bytes away.
    parseLongFile(bytes);
    decodePhotoBytes(std::move(bytes));
}
