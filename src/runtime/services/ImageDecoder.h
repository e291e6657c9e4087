#pragma once

#include "runtime/pixels/PixelBuffer.h"
#include "runtime/services/MediaItem.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

namespace rt {

using DecodeToken = std::uint64_t;

struct DecodeOptions {
    // When > 0, a JPEG whose longer side exceeds it by a factor of 2, 4 or 8 is decoded at that reduced
    // scale, never below this side.
    int maxSide = 0;
};

struct DecodedImage {
    PixelBuffer::Ptr pixels;
    QSize fullSize;            // the picture's own size as the file declares it
    bool reducedScale = false; // pixels is smaller than fullSize
};

// Largest picture any decode accepts, in pixels.
inline constexpr std::int64_t kMaxDecodePixels = 100'000'000;

// Decodes JPEG and PNG off the UI thread. Completion or failure arrives later on the UI thread through
// `context`'s event loop (never inside the call); nothing arrives once the token is cancelled or the
// context is destroyed.
class ImageDecoder {
public:
    using Done = std::function<void(DecodeToken token, const DecodedImage& image)>;
    using Failed = std::function<void(DecodeToken token, const QString& error)>;

    virtual ~ImageDecoder() = default;
    virtual DecodeToken decode(QByteArray bytes, DecodeOptions options, QObject* context, Done done,
                               Failed failed) = 0;
    virtual DecodeToken decodeItem(MediaItem::Ptr item, DecodeOptions options, QObject* context, Done done,
                                   Failed failed) = 0;
    virtual void cancel(DecodeToken token) = 0;
    // Whether any request's answer is still to come.
    virtual bool isPending() const = 0;
};

// The decode itself, synchronous, for any thread: checks the declared size and the file's end before
// anything large is allocated. On failure returns an image with null pixels and sets `error`.
DecodedImage decodePicture(const QByteArray& bytes, const DecodeOptions& options, QString* error);

} // namespace rt
