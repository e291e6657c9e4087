/*
 * Runs picture decoding on a thread pool and hands results back on the decoder's own thread. Both
 * entry points wrap their input as a source function for submit, which records the callbacks under
 * a token and starts the work. The worker never touches requests_; deliver looks the token up
 * there, so erasing an entry is enough to silence a request.
 */
#include "runtime/services/DesktopImageDecoder.h"

#include "runtime/ui/UserAction.h"

namespace rt {

DesktopImageDecoder::DesktopImageDecoder(int threads) {
    pool_.setMaxThreadCount(std::max(1, threads));
}

// Waiting here, while the QObject base is still whole, keeps self valid for the workers that are
// still running.
DesktopImageDecoder::~DesktopImageDecoder() {
    requests_.clear();
    pool_.waitForDone();
}

DecodeToken DesktopImageDecoder::decode(QByteArray bytes, DecodeOptions options, QObject* context, Done done,
                                        Failed failed) {
    return submit([bytes = std::move(bytes)]() -> std::optional<QByteArray> { return bytes; }, options,
                  context, std::move(done), std::move(failed));
}

DecodeToken DesktopImageDecoder::decodeItem(MediaItem::Ptr item, DecodeOptions options, QObject* context,
                                            Done done, Failed failed) {
    return submit(
        [item]() -> std::optional<QByteArray> {
            // Runs on a pool thread, as the whole source function does, so reading the item does
            // not hold up the caller.
            if (!item) return std::nullopt;
            return item->decoderBytes();
        },
        options, context, std::move(done), std::move(failed));
}

DecodeToken DesktopImageDecoder::submit(std::function<std::optional<QByteArray>()> source,
                                        DecodeOptions options, QObject* context, Done done, Failed failed) {
    const DecodeToken token = ++lastToken_;
    requests_.emplace(
        token, Request{QPointer<QObject>(context), context != nullptr, std::move(done), std::move(failed)});
    QPointer<DesktopImageDecoder> self(this);
    pool_.start([self, token, source = std::move(source), options] {
        QString error;
        DecodedImage image;
        if (std::optional<QByteArray> bytes = source())
            image = decodePicture(*bytes, options, &error);
        else
            error = QStringLiteral("The picture could not be read.");
        // Queued onto the decoder's (UI) thread; dropped by Qt if the decoder is gone.
        QMetaObject::invokeMethod(
            self.data(),
            [self, token, image = std::move(image), error]() mutable {
                if (self) self->deliver(token, std::move(image), error);
            },
            Qt::QueuedConnection);
    });
    return token;
}

// The decode itself goes on; its answer is dropped when deliver finds no entry.
void DesktopImageDecoder::cancel(DecodeToken token) {
    requests_.erase(token);
}

void DesktopImageDecoder::deliver(DecodeToken token, DecodedImage image, QString error) {
    auto it = requests_.find(token);
    if (it == requests_.end()) return;
    // Taken out before the callback runs, so the callback may call decode or cancel without
    // disturbing this request.
    Request r = std::move(it->second);
    requests_.erase(it);
    // hasContext tells a request made without a context, which is still answered, from one whose
    // context has since been destroyed.
    if (r.hasContext && r.context.isNull()) return;
    runUserAction([&] {
        if (image.pixels) {
            if (r.done) r.done(token, image);
        } else if (r.failed) {
            r.failed(token, error);
        }
    });
}

} // namespace rt
