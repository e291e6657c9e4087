/*
 * Carries a photo from encoded bytes or a media item to the open document. Each decode request
 * reports back through callbacks, which pass a current result to loaderCompleted and a current
 * failure to unLoadHandler. loaderCompleted works out the upright, document and preview sizes in
 * that order, since each is derived from the one before. It then fills the document canvas and the
 * preview from one upright picture and puts the controls into their photo-open state.
 */
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"
#include "shell/PhotoRow.h"
#include "shell/photo_open_rules.h"
#include "shell/resize_bitmap.h"
#include "shell/status_messages.h"
#include "shell/upright_picture.h"

using lumivex::PixelSize;

// The qualified name is needed: a plain resizeBitmap here would find this member again and
// recurse.
rt::PixelBuffer::Ptr Lumivex::resizeBitmap(const rt::PixelBuffer& source, double width, double height) const {
    return lumivex::resizeBitmap(source, width, height);
}

void Lumivex::decodePhotoBytes(QByteArray bytes) {
    // Copied now, so the callbacks test the value from when this decode began, not what photoRoad
    // holds when they run.
    const std::uint64_t road = photoRoad;
    loader = services.decoder->decode(
        std::move(bytes), rt::DecodeOptions{lumivex::kDocumentCap}, this,
        [this, road](rt::DecodeToken token, const rt::DecodedImage& image) {
            // Both tests must hold: a result from an abandoned road, or one whose token a newer
            // decode has replaced, is dropped without touching the open photo.
            if (isCurrentRoad(road) && loader == token) loaderCompleted(image);
        },
        [this, road](rt::DecodeToken token, const QString&) {
            if (isCurrentRoad(road) && loader == token) unLoadHandler();
        });
}

void Lumivex::decodePhotoItem(rt::MediaItem::Ptr item) {
    if (!item) {
        unLoadHandler();
        return;
    }
    const std::uint64_t road = photoRoad;
    loader = services.decoder->decodeItem(
        std::move(item), rt::DecodeOptions{lumivex::kDocumentCap}, this,
        [this, road](rt::DecodeToken token, const rt::DecodedImage& image) {
            if (isCurrentRoad(road) && loader == token) loaderCompleted(image);
        },
        [this, road](rt::DecodeToken token, const QString&) {
            if (isCurrentRoad(road) && loader == token) unLoadHandler();
        });
}

void Lumivex::loaderCompleted(const rt::DecodedImage& image) {
    // Cleared before the checks, so the finished token is forgotten whether the picture is
    // accepted or refused.
    loader.reset();
    const PixelSize full{image.fullSize.width(), image.fullSize.height()};
    // The limits apply to the full photo size, as the decoded pixels may be a reduced version of
    // it.
    if (!image.pixels || image.pixels->isDisposed() || full.width < 1 || full.height < 1 ||
        lumivex::isTooLargeToHold(full)) {
        unLoadHandler();
        return;
    }

    // 1, 5. The upright size of the whole photo, before the cap; the document copy at its capped size.
    const PixelSize upright = lumivex::uprightSize(full, Orientation);
    // For example, 4000 x 3000 with Orientation 6 is 3000 x 4000 upright, and the cap makes the
    // document 750 x 1000.
    const PixelSize document = lumivex::documentSizeFor(upright);
    // The document copy sits over opaque white.
    rt::PixelBuffer::Ptr documentPicture =
        lumivex::uprightPicture(image, Orientation, document, rt::kOpaqueWhite);

    // 2-3.
    HG_Photo->setVerticalAlign(QStringLiteral("top"));
    SaveButton->setEnabled(true);

    // 4.
    const QSize stage = stageSize();
    const PixelSize bound = lumivex::previewBoundFor(stage.width(), stage.height(), HG_Photo->room());

    // Kept from before the cap because the save sizes are worked out from the whole photo, not
    // from the canvas.
    main_img_width = upright.width;
    main_img_height = upright.height;

    // 6. A new document canvas with its black backing.
    MainSprite = rt::Canvas::create(documentPicture->width(), documentPicture->height());
    MainSprite->setName(QStringLiteral("MainSprite"));
    MainSprite->setBacking(rt::kOpaqueBlack);
    MainSpriteBitmap = rt::Bitmap::create(documentPicture);
    MainSprite->addChild(MainSpriteBitmap);

    // 7. The preview from the document copy, refitted into a square of the smaller bound if it overflows.
    const PixelSize first =
        lumivex::uniformFitSize(document.width, document.height, bound.width, bound.height);
    rt::PixelBuffer::Ptr previewPicture;
    // A document of 1000 x 900 in a bound of 480 x 400 first fits as 480 x 432, which is too tall.
    // The square of side 400 then gives 400 x 360.
    if (first.width > bound.width || first.height > bound.height) {
        const int side = bound.width < bound.height ? bound.width : bound.height;
        previewPicture = resizeBitmap(*documentPicture, side, side);
    } else {
        previewPicture = resizeBitmap(*documentPicture, bound.width, bound.height);
    }

    // 8.
    Editdisplay->setSize(previewPicture->width(), previewPicture->height());
    Editdisplay->setBacking(rt::kOpaqueBlack);
    EditdisplayBitmap = rt::Bitmap::create(previewPicture);
    Editdisplay->addChild(EditdisplayBitmap);
    EditdisplayView->setCanvas(Editdisplay);
    EditdisplayView->updateGeometry();
    showInPhotoRow(EditdisplayView);

    // 9.
    SeleButton->setText(QStringLiteral("Close"));
    PopOpenPhoto->setOpen(false);
    status_text->setText(lumivex::kIdleStatus, lumivex::kNormalTone);
    isClose = true;
}
