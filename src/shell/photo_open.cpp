/*
 * Runs the opening of a photo up to the point where its bytes or media item are known, and the
 * ways that opening can end early. Each attempt takes a new number from photoRoad; callbacks keep
 * the number they started with and do nothing once it is out of date. startPhotoRoad puts the view
 * into its loading state, and endPhotoRoad takes it back to the photo icon with a status text.
 */
#include "API/exif/Orientation.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/BusyIndicator.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/TapImage.h"
#include "shell/Lumivex.h"
#include "shell/PhotoRow.h"
#include "shell/gallery_advice.h"
#include "shell/photo_open_rules.h"
#include "shell/status_messages.h"

namespace {
using lumivex::kAlertTone;
using lumivex::kNormalTone;
} // namespace

// The flag isClose is true while a photo is open, since loaderCompleted sets it and closePhoto
// clears it. The same tap therefore closes an open photo or offers the ways to open one.
void Lumivex::FileOpenWin() {
    if (isClose) return closePhoto();
    PopOpenPhoto->setOpen(true);
}

void Lumivex::startPhotoRoad() {
    // A new road makes every earlier one stale: its picker, stream and decode answers are dropped.
    ++photoRoad;
    // Raising the number only silences old answers; the decode and the stream still have to be
    // stopped here.
    if (loader) {
        services.decoder->cancel(*loader);
        loader.reset();
    }
    if (dataSource) {
        dataSource->stopListening();
        dataSource = nullptr;
    }
    services.gallery->stopListening();

    status_text->setText(QStringLiteral(" Loading..."), kNormalTone);
    Orientation = 0;
    showInPhotoRow(myBusyIndicator);
    main_img_width = 0;
    main_img_height = 0;
    // Saving stays disabled until loaderCompleted has a document to save.
    SaveButton->setEnabled(false);
}

// A colour sets text and tone together, and a status without one sets the text alone. A null
// QString without a colour leaves the present text standing, which cameraError relies on.
void Lumivex::endPhotoRoad(const QString& status, std::optional<QColor> color) {
    if (loader) {
        services.decoder->cancel(*loader);
        loader.reset();
    }
    showInPhotoRow(PhotoIcon);
    if (color)
        status_text->setText(status, *color);
    else if (!status.isNull())
        status_text->setText(status);
}

// The row shows one of three elements at a time. The others are taken out first, and the holds
// checks make a repeated call for the same element harmless to the row.
void Lumivex::showInPhotoRow(QWidget* element) {
    for (QWidget* shown : {static_cast<QWidget*>(PhotoIcon), static_cast<QWidget*>(myBusyIndicator),
                           static_cast<QWidget*>(EditdisplayView)}) {
        if (shown != element && HG_Photo->holds(shown)) HG_Photo->removeElement(shown);
    }
    if (!HG_Photo->holds(element)) HG_Photo->addElement(element);
    element->setVisible(true);
}

void Lumivex::SelectPhoto() {
    if (isClose) return closePhoto();
    startPhotoRoad();
    if (!services.gallery->isSupported()) {
        endPhotoRoad(QStringLiteral("Browsing Unsupported. use File Browser"), kAlertTone);
        return;
    }
    // Copied so that the callbacks compare their own number with the current photoRoad, not the
    // member with itself.
    const std::uint64_t road = photoRoad;
    services.gallery->browseForImage({
        [this, road](rt::MediaItem::Ptr item) {
            if (isCurrentRoad(road)) mediaEventSELECT(std::move(item));
        },
        [this, road] {
            if (isCurrentRoad(road)) browseCanceled();
        },
        [this, road](const QString&) {
            if (isCurrentRoad(road)) cameraError();
        },
    });
}

void Lumivex::FileBrowserFun() {
    startPhotoRoad();
    const std::uint64_t road = photoRoad;
    rt::FileBrowser::Options options;
    options.startFolder = services.storage->documents();
    options.showHiddenFiles = false;
    options.confirmLabel = QStringLiteral("SELECT");
    options.cancelLabel = QStringLiteral("CANCEL");
    services.fileBrowser->browseForFile(options, {
                                                     [this, road](const QStringList& fragments) {
                                                         if (isCurrentRoad(road)) onFileSelected(fragments);
                                                     },
                                                     [this, road] {
                                                         if (isCurrentRoad(road)) browseCanceled();
                                                     },
                                                 });
}

void Lumivex::browseCanceled() {
    services.gallery->stopListening();
    endPhotoRoad(QStringLiteral("Browsing canceled"), kAlertTone);
}

void Lumivex::cameraError() {
    services.gallery->stopListening();
    // Set before endPhotoRoad, which gets a null status below and so keeps this message.
    status_text->setText(QStringLiteral("Image load failed 101. "), kAlertTone);
    MsgBox_Open(lumivex::noItemAdvice());
    endPhotoRoad(QString(), std::nullopt);
}

void Lumivex::unLoadHandler() {
    // A failed decode must not read as work still in progress.
    endPhotoRoad(QStringLiteral("invalid photo"), lumivex::kInvalidPhotoTone);
}

void Lumivex::parse(std::span<const std::uint8_t> bytes) {
    Orientation = exif::readOrientation(bytes);
}

// A file of 65536 bytes or fewer is not parsed, so its Orientation stays at the 0 set by
// startPhotoRoad and the picture is not turned.
void Lumivex::parseLongFile(const QByteArray& bytes) {
    if (static_cast<std::size_t>(bytes.size()) <= lumivex::kExifPrefixBytes) return;
    // The reader gets its own copy of exactly the prefix.
    const QByteArray prefix = bytes.left(static_cast<qsizetype>(lumivex::kExifPrefixBytes));
    parse(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(prefix.constData()),
                                        static_cast<std::size_t>(prefix.size())));
}
