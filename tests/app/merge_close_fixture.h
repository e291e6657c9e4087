#pragma once

#include "layer_states.h"
#include "runtime/display/Renderer.h"
#include "runtime/ui/ModalWindow.h"

#include <string>
#include <utility>
#include <vector>

namespace fixtures {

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
    EXPECT_TRUE(f.host().waitIdle(2000));
    std::vector<std::pair<std::string, std::string>> windows;
    for (const rt::ModalWindow* w : rt::ModalWindow::openWindows(f.host().stage()))
        windows.emplace_back(w->typeName().toStdString(), w->mainText().toStdString());
    return windows;
}

} // namespace fixtures
