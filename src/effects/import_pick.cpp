/*
 * Carries a gallery pick to decodeImport by one of three routes. Import_SelectPhoto drops whatever
 * is left of the pick before and opens the gallery; Import_mediaEventSELECT then decodes an item
 * without a local file directly, streams one that reads asynchronously, and reads the rest in one
 * go. Import_readMediaData is also the fallback when a stream cannot open or fails. For that,
 * mediaPromise keeps the item while dataSource marks the stream still running.
 */
#include "runtime/ui/Label.h"
#include "shell/Lumivex.h"
#include "shell/gallery_advice.h"
#include "shell/status_messages.h"

// The import road: a gallery pick read whole (synchronously or as a stream) or decoded straight from a
// remote item. Every answer counts only while the photo it started on is still open.

namespace {

using lumivex::kAlertTone;
using lumivex::kDimTone;
using lumivex::kNormalTone;

} // namespace

void Lumivex::Import_SelectPhoto() {
    status_text->setText(QStringLiteral(" Loading..."), kNormalTone);
    // Import_loaderCompleted turns the picture by Orientation, so the value of an earlier pick
    // must not carry over to this one.
    Orientation = 0;
    if (!services.gallery->isSupported()) {
        status_text->setText(QStringLiteral("Browsing Unsupported."), kAlertTone);
        return;
    }
    // A new pick makes the one before it stale: its picker, stream and decode answers are dropped.
    services.gallery->stopListening();
    if (dataSource) {
        dataSource->stopListening();
        dataSource = nullptr;
    }
    if (Import_loader) {
        services.decoder->cancel(*Import_loader);
        Import_loader.reset();
    }
    const std::uint64_t road = photoRoad;
    // The lambda keeps its own copy of the number: started at 7, it answers false once photoRoad
    // is 8, and the late answer is dropped.
    auto current = [this, road] { return road == photoRoad && isClose; };
    services.gallery->browseForImage({
        [this, current](rt::MediaItem::Ptr item) {
            if (current()) Import_mediaEventSELECT(std::move(item));
        },
        [this, current] {
            if (current()) Import_browseCanceled();
        },
        [this, current](const QString&) {
            if (current()) Import_cameraError();
        },
    });
}

void Lumivex::Import_mediaEventSELECT(rt::MediaItem::Ptr item) {
    // Stored before the null check, so an empty pick also lets go of the item before it.
    mediaPromise = item;
    if (!item) {
        MsgBox_Open(lumivex::noItemAdvice());
        return;
    }
    if (!item->hasLocalFile()) {
        MsgBox_Open(lumivex::remoteItemAdvice());
        // No bytes are at hand on this route, so parseLongFile is not called and the decoder gets
        // the item itself.
        decodeImport(std::nullopt, item);
        services.gallery->stopListening();
        return;
    }
    if (item->readsAsynchronously()) {
        const std::uint64_t road = photoRoad;
        auto current = [this, road] { return road == photoRoad && isClose; };
        // Set before openStream, so an answer arriving during that call already finds the stream
        // it has to stop.
        dataSource = item;
        QString error;
        const bool opened = item->openStream({
                                                 [this, current](const QByteArray& available) {
                                                     if (current()) Import_onFileLoadedCOMPLETE(available);
                                                 },
                                                 [this, current](const QString&) {
                                                     if (!current()) return;
                                                     if (dataSource) dataSource->stopListening();
                                                     dataSource = nullptr;
                                                     // mediaPromise still holds the same item, so a
                                                     // failed stream gets a second try as one whole read.
                                                     Import_readMediaData();
                                                 },
                                             },
                                             &error);
        if (!opened) {
            dataSource = nullptr;
            Import_readMediaData();
        }
    } else {
        Import_readMediaData();
    }
    services.gallery->stopListening();
}

void Lumivex::Import_onFileLoadedCOMPLETE(const QByteArray& available) {
    if (dataSource) dataSource->stopListening();
    // The copy shares its data until written to, so it costs little, and it keeps the bytes alive
    // when the item behind the reference is closed and released below.
    const QByteArray bytes = available;
    parseLongFile(bytes);
    dataSource = nullptr;
    if (mediaPromise) mediaPromise->close();
    mediaPromise = nullptr;
    decodeImport(bytes, nullptr);
}

void Lumivex::Import_readMediaData() {
    QString error;
    const std::optional<QByteArray> bytes =
        mediaPromise ? mediaPromise->readAll(&error) : std::optional<QByteArray>();
    // A missing item and a failed read both end here. Only the status text changes; a picture
    // imported earlier stays in temp_BitmapData.
    if (!bytes) {
        status_text->setText(QStringLiteral("Image load failed. use file browser"), kDimTone);
        return;
    }
    parseLongFile(*bytes);
    decodeImport(*bytes, nullptr);
}

void Lumivex::Import_browseCanceled() {
    status_text->setText(QStringLiteral("Browsing canceled"), kAlertTone);
    services.gallery->stopListening();
}

void Lumivex::Import_cameraError() {
    MsgBox_Open(lumivex::remoteItemAdvice());
    status_text->setText(QStringLiteral("Image load failed 101. use file browser"), kAlertTone);
    services.gallery->stopListening();
}
