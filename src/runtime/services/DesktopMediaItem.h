#pragma once

#include "runtime/services/MediaItem.h"

namespace rt {

// A picture file on this computer, read synchronously.
class DesktopMediaItem : public MediaItem {
public:
    explicit DesktopMediaItem(QString path) : path_(std::move(path)) {}

    bool hasLocalFile() const override { return true; }
    QString localPath() const override { return path_; }
    bool readsAsynchronously() const override { return false; }
    qint64 fileSize() const override;
    std::optional<QByteArray> readAll(QString* error) override;
    bool openStream(StreamHandlers handlers, QString* error) override;
    void stopListening() override {}
    void close() override {}
    std::optional<QByteArray> decoderBytes() const override;

private:
    QString path_;
};

// Reads a whole file; nothing (with `error`) when it cannot be opened or reads short.
std::optional<QByteArray> readWholeFile(const QString& path, QString* error);

} // namespace rt
