/*
 * Declares an image decoder whose requests wait in a table, keyed by token, from submit until
 * deliver or cancel removes them. Worker threads never touch that table; they hand their results
 * to deliver through the event loop.
 */
#pragma once

#include "runtime/services/ImageDecoder.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <unordered_map>

namespace rt {

// Decodes on a small pool of its own threads and answers through the UI thread's event loop.
class DesktopImageDecoder : public QObject, public ImageDecoder {
public:
    explicit DesktopImageDecoder(int threads = 2);
    ~DesktopImageDecoder() override;

    DecodeToken decode(QByteArray bytes, DecodeOptions options, QObject* context, Done done,
                       Failed failed) override;
    DecodeToken decodeItem(MediaItem::Ptr item, DecodeOptions options, QObject* context, Done done,
                           Failed failed) override;
    void cancel(DecodeToken token) override;
    bool isPending() const override { return !requests_.empty(); }

private:
    struct Request {
        QPointer<QObject> context;
        // Tells a request made without a context, which is still answered, from one whose context
        // has since been destroyed; the pointer is null in both cases.
        bool hasContext;
        Done done;
        Failed failed;
    };
    DecodeToken submit(std::function<std::optional<QByteArray>()> source, DecodeOptions options,
                       QObject* context, Done done, Failed failed);
    void deliver(DecodeToken token, DecodedImage image, QString error);

    QThreadPool pool_;
    std::unordered_map<DecodeToken, Request> requests_;
    DecodeToken lastToken_ = 0;
};

} // namespace rt
