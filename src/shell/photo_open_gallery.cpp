/*
 * Takes the item picked in the gallery to the decoder by the route it allows. An item without a
 * local file is decoded directly; a local one is read through a stream or in one go, which also
 * gives access to its EXIF orientation. Whenever the bytes read do not match the file size, the
 * item itself is decoded instead. mediaPromise keeps the item between these steps.
 */
#include "runtime/ui/Label.h"
#include "shell/Lumivex.h"
#include "shell/gallery_advice.h"
#include "shell/status_messages.h"

void Lumivex::mediaEventSELECT(rt::MediaItem::Ptr item) {
    mediaPromise = item;
    if (!item) {
        services.gallery->stopListening();
        MsgBox_Open(lumivex::noItemAdvice());
        endPhotoRoad(QString(), std::nullopt);
        return;
    }
    if (!item->hasLocalFile()) {
        MsgBox_Open(lumivex::remoteItemAdvice());
        decodePhotoItem(item);
        services.gallery->stopListening();
        return;
    }
    if (item->readsAsynchronously()) {
        const std::uint64_t road = photoRoad;
        QString error;
        dataSource = item;
        const bool opened = item->openStream({
                                                 [this, road](const QByteArray& available) {
                                                     if (isCurrentRoad(road)) onFileLoadedCOMPLETE(available);
                                                 },
                                                 [this, road](const QString&) {
                                                     // The number is checked before dataSource is
                                                     // touched, because by now that member may belong to
                                                     // a newer attempt.
                                                     if (!isCurrentRoad(road)) return;
                                                     if (dataSource) dataSource->stopListening();
                                                     dataSource = nullptr;
                                                     readMediaData();
                                                 },
                                             },
                                             &error);
        // A stream that cannot be opened falls back to the same whole read as a stream that fails
        // later.
        if (!opened) {
            dataSource = nullptr;
            readMediaData();
        }
    } else {
        readMediaData();
    }
    services.gallery->stopListening();
}

void Lumivex::onFileLoadedCOMPLETE(const QByteArray& available) {
    // This local pointer keeps the item alive after the members are cleared below.
    rt::MediaItem::Ptr item = mediaPromise;
    if (dataSource) dataSource->stopListening();
    const QByteArray buffer = available;
    parseLongFile(buffer);
    // Only a complete read is decoded from memory. With 900 bytes of a 1000-byte file, or none at
    // all, the item is decoded instead.
    if (!buffer.isEmpty() && item && buffer.size() == item->fileSize()) {
        dataSource = nullptr;
        item->close();
        mediaPromise = nullptr;
        decodePhotoBytes(buffer);
    } else {
        dataSource = nullptr;
        decodePhotoItem(item);
    }
}

void Lumivex::readMediaData() {
    rt::MediaItem::Ptr item = mediaPromise;
    if (!item) {
        unLoadHandler();
        return;
    }
    QString error;
    // An empty optional means the read failed, while an empty array is a read without data and
    // goes on to the size check.
    const std::optional<QByteArray> bytes = item->readAll(&error);
    if (!bytes) {
        imageLoadFailed();
        return;
    }
    parseLongFile(*bytes);
    if (!bytes->isEmpty() && bytes->size() == item->fileSize())
        decodePhotoBytes(*bytes);
    else
        decodePhotoItem(item);
}

// A last attempt through the decoder; if that fails too, unLoadHandler replaces this message.
void Lumivex::imageLoadFailed() {
    status_text->setText(QStringLiteral("Image load failed. use file browser"), lumivex::kAlertTone);
    decodePhotoItem(mediaPromise);
}
