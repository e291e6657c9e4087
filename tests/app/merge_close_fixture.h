#pragma once

#include "blur_app_fixture.h"
#include "runtime/display/Renderer.h"
#include "runtime/ui/ModalWindow.h"

#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// The sixteen filter lists of the layer document.
inline const std::vector<rt::FilterList Lumivex::*>& everyFilterList() {
    static const std::vector<rt::FilterList Lumivex::*> lists{
        &Lumivex::EditdisplayBitmap_myFilters,   &Lumivex::MainSpriteBitmap_myFilters,
        &Lumivex::TextureBitmap_Small_myFilters, &Lumivex::TextureBitmap_Large_myFilters,
        &Lumivex::TextField_Small_myFilters,     &Lumivex::TextField_Large_myFilters,
        &Lumivex::TextField_Small_StyleFilters,  &Lumivex::TextField_Large_StyleFilters,
        &Lumivex::VFX_Small_myFilters,           &Lumivex::VFX_Large_myFilters,
        &Lumivex::Light_Small_myFilters,         &Lumivex::Light_Large_myFilters,
        &Lumivex::Smoke_Small_myFilters,         &Lumivex::Smoke_Large_myFilters,
        &Lumivex::Import_Small_myFilters,        &Lumivex::Import_Large_myFilters};
    return lists;
}

// The bitmap members of every layer but the photo and the text.
inline const std::vector<std::shared_ptr<rt::Bitmap> Lumivex::*>& effectMembers() {
    static const std::vector<std::shared_ptr<rt::Bitmap> Lumivex::*> members{
        &Lumivex::TextureBitmap_Small,    &Lumivex::TextureBitmap_Large,   &Lumivex::VFXInvert_Bitmap_Small,
        &Lumivex::VFXInvert_Bitmap_Large, &Lumivex::Light_Bitmap_Small,    &Lumivex::Light_Bitmap_Large,
        &Lumivex::Smoke_Bitmap_Small,     &Lumivex::Smoke_Bitmap_Large,    &Lumivex::Import_Bitmap_Small,
        &Lumivex::Import_Bitmap_Large,    &Lumivex::hdr_Bitmap_Small,      &Lumivex::hdrInvert_Bitmap_Small,
        &Lumivex::hdr_Bitmap_Large,       &Lumivex::hdrInvert_Bitmap_Large};
    return members;
}

// Every effect layer in place with a filter on each list, each member a solid block of its own colour at
// its own place; the HDR pair of each size shares one buffer as its panel builds it.
inline std::vector<rt::PixelBuffer::Ptr> placeEveryLayer(OpenPhotoApp& f) {
    Lumivex& a = f.app();
    std::vector<rt::PixelBuffer::Ptr> buffers;
    auto block = [&](const std::shared_ptr<rt::Canvas>& canvas, int index, rt::PixelBuffer::Ptr shared = {}) {
        rt::PixelBuffer::Ptr pixels =
            shared ? shared
                   : rt::PixelBuffer::create(20, 20, 0xFF000000u | ((0x1F3F5Fu * (index + 1)) & 0xFFFFFFu));
        if (!shared) buffers.push_back(pixels);
        auto bitmap = rt::Bitmap::create(pixels);
        bitmap->setPosition(25.0 * (index % 7), 25.0 * (index / 7));
        canvas->addChild(bitmap);
        return bitmap;
    };
    a.TextureBitmap_Small = block(a.Editdisplay, 0);
    a.TextureBitmap_Large = block(a.MainSprite, 1);
    a.VFXInvert_Bitmap_Small = block(a.Editdisplay, 2);
    a.VFXInvert_Bitmap_Large = block(a.MainSprite, 3);
    a.Light_Bitmap_Small = block(a.Editdisplay, 4);
    a.Light_Bitmap_Large = block(a.MainSprite, 5);
    a.Smoke_Bitmap_Small = block(a.Editdisplay, 6);
    a.Smoke_Bitmap_Large = block(a.MainSprite, 7);
    a.Import_Bitmap_Small = block(a.Editdisplay, 8);
    a.Import_Bitmap_Large = block(a.MainSprite, 9);
    a.hdrInvert_Bitmap_Small = block(a.Editdisplay, 10);
    a.hdr_Bitmap_Small = block(a.Editdisplay, 10, a.hdrInvert_Bitmap_Small->bitmapData());
    a.hdrInvert_Bitmap_Large = block(a.MainSprite, 11);
    a.hdr_Bitmap_Large = block(a.MainSprite, 11, a.hdrInvert_Bitmap_Large->bitmapData());
    a.temp_BitmapData = rt::PixelBuffer::create(4, 4, rt::kOpaqueWhite);
    buffers.push_back(a.temp_BitmapData);
    for (auto list : everyFilterList())
        (a.*list).push_back(rt::BlurFilter{});
    return buffers;
}

// The canvas as the merge draws it: over opaque white, screen-only decorations left out.
inline rt::PixelBuffer::Ptr drawingOf(const rt::Canvas& canvas) {
    auto drawing = rt::PixelBuffer::create(canvas.canvasWidth(), canvas.canvasHeight(), rt::kOpaqueWhite);
    rt::renderToBuffer(canvas, *drawing);
    return drawing;
}

inline std::vector<rt::Argb> pixelsOf(const rt::PixelBuffer& buffer) {
    return buffer.getPixels(buffer.rect());
}

// The open modal windows, bottom to top, as (type, main text), once their deferred texts have arrived.
inline std::vector<std::pair<std::string, std::string>> openWindows(OpenPhotoApp& f) {
    f.host().waitIdle(2000);
    std::vector<std::pair<std::string, std::string>> windows;
    for (const rt::ModalWindow* w : rt::ModalWindow::openWindows(f.host().stage()))
        windows.emplace_back(w->typeName().toStdString(), w->mainText().toStdString());
    return windows;
}

} // namespace fixtures
