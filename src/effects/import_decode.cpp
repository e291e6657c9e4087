#include "effects/lens_resize_bitmap.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/photo_open_rules.h"
#include "shell/status_messages.h"
#include "shell/upright_picture.h"

#include <algorithm>

namespace {

using lumivex::PixelSize;

// The imported picture's longer side is capped once, when it is decoded.
constexpr int kImportCap = 1000;

using lumivex::kAlertTone;
using lumivex::kNormalTone;

} // namespace

void Lumivex::decodeImport(std::optional<QByteArray> bytes, rt::MediaItem::Ptr item) {
    if (Import_loader) services.decoder->cancel(*Import_loader);
    importSlotAtDecode = temp_BitmapData;
    const std::uint64_t road = photoRoad;
    auto done = [this, road](rt::DecodeToken token, const rt::DecodedImage& image) {
        if (!isImportAnswerCurrent(token, road)) return;
        if (!image.pixels || image.pixels->isDisposed() || image.fullSize.isEmpty()) {
            Import_loader.reset();
            status_text->setText(QStringLiteral("Image load failed."), kAlertTone);
            return;
        }
        Import_loaderCompleted(image);
    };
    auto failed = [this, road](rt::DecodeToken token, const QString&) {
        if (!isImportAnswerCurrent(token, road)) return;
        Import_loader.reset();
        status_text->setText(QStringLiteral("Image load failed."), kAlertTone);
    };
    const rt::DecodeOptions options{kImportCap};
    Import_loader = bytes ? services.decoder->decode(std::move(*bytes), options, this, done, failed)
                          : services.decoder->decodeItem(std::move(item), options, this, done, failed);
}

// An answer counts while it is the import's request, its photo is still open, the panel still shows and
// no light or smoke picture has taken the shared slot since; otherwise it changes nothing.
bool Lumivex::isImportAnswerCurrent(rt::DecodeToken token, std::uint64_t road) {
    if (Import_loader != token) return false;
    const bool current = road == photoRoad && isClose && MainSprite && PopImport->isOpen() &&
                         temp_BitmapData == importSlotAtDecode.lock();
    if (!current) Import_loader.reset();
    return current;
}

void Lumivex::Import_loaderCompleted(const rt::DecodedImage& image) {
    // 1. Upright over transparency, so a PNG keeps its transparent parts.
    const PixelSize full{image.fullSize.width(), image.fullSize.height()};
    const PixelSize upright = lumivex::uprightSize(full, Orientation);
    // 3. The cap: the longer side becomes 1000 (the height on a square), the other side cut alike.
    PixelSize capped = upright;
    if (upright.width > kImportCap || upright.height > kImportCap) {
        capped = lumivex::lensFitSize(upright.width, upright.height, kImportCap, kImportCap);
        // A very narrow picture keeps at least one row or column.
        capped = {std::max(1, capped.width), std::max(1, capped.height)};
    }
    rt::PixelBuffer::Ptr picture = lumivex::uprightPicture(image, Orientation, capped, rt::kTransparent);

    // 2.
    if (temp_BitmapData) temp_BitmapData->dispose();
    temp_BitmapData = std::move(picture);

    // 4. Set from code, so no control's own handler runs.
    PopImport_Size->setValue(0);
    PopImport_X->setValue(0);
    PopImport_Y->setValue(0);
    PopImport_rotation->setSelectedIndex(0);
    PopImport_BlendMode->setSelectedIndex(0);
    PopImport_List_Fade->setSelectedIndex(0);
    PopImport_PopFade_FeedSlider->setValue(50);

    // 5-7.
    PopImport_valueChange(false);
    status_text->setText(lumivex::kIdleStatus, kNormalTone);
    Import_loader.reset();
}
