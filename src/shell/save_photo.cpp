/*
 * Runs the save pop-up, from choosing a size to writing the JPEG. SavePhoto and the slider handler
 * keep new_img_width and new_img_height in step with the slider, and SavetoCamera has
 * encodedDrawing render the document canvas at that size. The sizes start from main_img_width and
 * main_img_height, so a photo must have been opened first.
 */
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/canvas_drawing.h"
#include "shell/resize_bitmap.h"
#include "shell/save_photo_size.h"
#include "shell/status_messages.h"

#include <QDir>
#include <QFileInfo>

namespace {
using lumivex::kAlertTone;
using lumivex::kGoodTone;
using lumivex::kInfoTone;
constexpr int kJpegQuality = 80;
constexpr int kShortestJpeg = 10;

} // namespace

bool Lumivex::SavePhoto() {
    if (anyEffectPanelOpen()) {
        status_text->setText(QStringLiteral("tap on Done to save effects"));
        return false;
    }
    PopSavePhoto->setOpen(true);
    new_img_width = main_img_width;
    new_img_height = main_img_height;
    save_status_text->setText(lumivex::saveSizeLine({new_img_width, new_img_height}), kInfoTone);
    PopSavePhoto_SaveCmd->setEnabled(true);
    Slider_Resize->setValue(lumivex::initialResizeSliderValue(main_img_width, main_img_height));
    // Called directly, so the size and its text match the slider without relying on setValue to
    // report a change.
    OnChange_Slider_Resize();
    return true;
}

void Lumivex::OnChange_Slider_Resize() {
    const lumivex::PixelSize size =
        lumivex::saveSizeFor(main_img_width, main_img_height, Slider_Resize->value());
    new_img_width = size.width;
    new_img_height = size.height;
    save_status_text->setText(lumivex::saveSizeLine(size), kInfoTone);
}

QByteArray Lumivex::encodedDrawing() {
    // The document canvas as it shows, every layer with its live filters; a JPEG holds no alpha. A scaled
    // copy is encoded band by band as it is worked out, so it never exists whole.
    rt::PixelBuffer::Ptr drawing = lumivex::opaqueDrawingOf(*MainSprite);
    std::unique_ptr<rt::PictureRows> rows;
    // Compared with the canvas, not the opened photo. A 3000 x 4000 photo has a 750 x 1000 canvas,
    // so saving it at full size enlarges the drawing four times each way; an equal width streams
    // the drawing as it is.
    if (new_img_width != MainSprite->canvasWidth())
        rows = lumivex::resizedRows(*drawing, new_img_width, new_img_height);
    else
        rows = std::make_unique<rt::BufferRows>(*drawing);

    QByteArray jpeg = services.encoder->encode(*rows, kJpegQuality);
    // One more attempt after a result too short to be a picture; if that is short too,
    // SavetoCamera reports it.
    if (jpeg.size() < kShortestJpeg) jpeg = services.encoder->encode(*rows, kJpegQuality);
    // The rows read from the drawing, so they go before its pixels are freed.
    rows.reset();
    drawing->dispose();
    drawing.reset();
    return jpeg;
}

void Lumivex::SavetoCamera() {
    // Blocks a second save while this one runs. The failure paths below enable it again, except
    // when there is no photo; after a success it stays off until SavePhoto opens the pop-up again.
    PopSavePhoto_SaveCmd->setEnabled(false);
    save_status_text->setText(QStringLiteral(" Please wait..."), kInfoTone);
    if (!MainSprite) {
        save_status_text->setText(QStringLiteral(" There is no photo to save."), kAlertTone);
        return;
    }
    // A size without a whole pixel on either side falls back to the full opened size.
    if (new_img_width < 1 || new_img_height < 1) {
        new_img_width = main_img_width;
        new_img_height = main_img_height;
    }

    QByteArray jpeg;
    try {
        jpeg = encodedDrawing();
    } catch (const std::bad_alloc&) {
        save_status_text->setText(
            QStringLiteral(" Not enough memory to save the photo at this size, nothing was saved."),
            kAlertTone);
        PopSavePhoto_SaveCmd->setEnabled(true);
        return;
    }
    // After a failure the Save command stays available, so the user can free space and try again.
    if (jpeg.size() < kShortestJpeg) {
        save_status_text->setText(QStringLiteral(" The photo could not be encoded, nothing was saved."),
                                  kAlertTone);
        PopSavePhoto_SaveCmd->setEnabled(true);
        return;
    }

    // Written under a temporary name and renamed, so success shows only for a whole file.
    const QString folder = services.storage->documents() + QStringLiteral("/Lumivex");
    const QString path = folder + QStringLiteral("/") + lumivex::savedPhotoName(services.clock->nowMs());
    QString error;
    if (!services.files->write(path, jpeg, &error)) {
        save_status_text->setText(QStringLiteral(" The photo could not be saved: ") + error, kAlertTone);
        PopSavePhoto_SaveCmd->setEnabled(true);
        return;
    }
    jpeg.clear();
    save_status_text->setText(QStringLiteral(" The photo has been saved successfully."), kGoodTone);
    PopSavePhoto_SaveCmd->setEnabled(false);

    RefreshGallery refresher;
    refresher.refreshGallery(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), false, QString(),
                             QString(), QStringLiteral("ok"));

    // Reached only after a successful save, and the rating window opens only while the marker file
    // is absent.
    if (!markerFileExists(QStringLiteral("Rating.txt"))) RateWin_Open();
}
