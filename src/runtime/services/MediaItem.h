#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace rt {

// A picked gallery picture: a local file read synchronously or as an asynchronous stream, or an item
// with no local file that only the decoder can read.
class MediaItem {
public:
    using Ptr = std::shared_ptr<MediaItem>;
    virtual ~MediaItem() = default;

    virtual bool hasLocalFile() const = 0;
    // Empty when there is no local file.
    virtual QString localPath() const = 0;
    virtual bool readsAsynchronously() const = 0;
    // The size the item's file reports; -1 when unknown.
    virtual qint64 fileSize() const = 0;

    // Reads the file whole. On failure returns nothing and sets `error`.
    virtual std::optional<QByteArray> readAll(QString* error) = 0;

    // Opens the asynchronous stream. Returns false (with `error`) when opening fails at once; otherwise
    // exactly one of the handlers runs later on the UI thread (complete with the bytes available).
    struct StreamHandlers {
        std::function<void(const QByteArray& available)> complete;
        std::function<void(const QString& error)> error;
    };
    virtual bool openStream(StreamHandlers handlers, QString* error) = 0;
    // Stops listening to the stream; no handler runs afterwards.
    virtual void stopListening() = 0;
    virtual void close() = 0;

    // The bytes the decoder reads when it decodes straight from the item (no local file needed).
    virtual std::optional<QByteArray> decoderBytes() const = 0;
};

} // namespace rt
