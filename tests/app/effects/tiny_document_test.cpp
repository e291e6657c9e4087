#include "app/open_photo_app.h"
#include "effects/fade_masks.h"
#include "effects/light_smoke.h"
#include "runtime/display/Renderer.h"

#include <QFile>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A picture whose every pixel differs from its neighbours, so a misplaced window shows.
QImage patterned(int w, int h) {
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, qRgba(x * 6, y * 8, (x * y) % 256, 128 + (x * 3 + y) % 128));
    return picture;
}

std::vector<rt::Argb> shownPreview(Lumivex& app) {
    auto out = rt::PixelBuffer::create(app.Editdisplay->canvasWidth(), app.Editdisplay->canvasHeight());
    rt::renderToBuffer(*app.Editdisplay, *out);
    return out->getPixels(out->rect());
}

struct OverlayCase {
    const char* name;
    // Makes the layer's preview member through the panel's gestures and returns it.
    std::function<std::shared_ptr<rt::Bitmap>(fixtures::OpenPhotoApp&)> build;
    // The member's whole picture, as a canvas of unbounded size would hold it.
    std::function<rt::PixelBuffer::Ptr(fixtures::OpenPhotoApp&)> whole;
};

void PrintTo(const OverlayCase& c, std::ostream* out) {
    *out << c.name;
}

const OverlayCase kCases[] = {
    {"light with its soft edge",
     [](fixtures::OpenPhotoApp& f) {
         QFile file(f.app().installPath(QStringLiteral("assets/Light/Light_1.png")));
         EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write(fixtures::pngOf(patterned(40, 40)));
         file.close();
         f.app().writeMarkerFile(QStringLiteral("Light_help"));
         f.select("EffectsList", 13);
         f.select("PopLight_EffectsList", 0);
         EXPECT_TRUE(f.host().waitIdle(10000));
         f.slide("PopLight_Size", 0);
         f.slide("PopLight_X", -50);
         f.slide("PopLight_Y", 30);
         return f.app().Light_Bitmap_Small;
     },
     [](fixtures::OpenPhotoApp& f) {
         auto picture = lumivex::overlayPicture(*f.app().temp_BitmapData, 0, 0, 54);
         lumivex::fadeEllipticalEdge(*picture);
         return picture;
     }},
    {"imported photo turned, with tiled dots",
     [](fixtures::OpenPhotoApp& f) {
         f.app().temp_BitmapData = rt::PixelBuffer::fromImage(patterned(40, 30));
         f.select("EffectsList", 14);
         f.select("PopImport_rotation", 2);
         f.slide("PopImport_Size", 50);
         f.slide("PopImport_X", 20);
         f.select("PopImport_List_Fade", 11);
         return f.app().Import_Bitmap_Small;
     },
     [](fixtures::OpenPhotoApp& f) {
         auto picture = lumivex::overlayPicture(*f.app().temp_BitmapData, 2, 50, 54);
         lumivex::drawFadeMask(*picture, 11, 50);
         return picture;
     }},
};

class TinyDocument : public ::testing::TestWithParam<OverlayCase> {};

// On a 10 × 10 document the preview scale is 54: the member is laid out at the size the user asked for,
// holds only the part of it the preview can show, and the preview looks as with the whole picture.
TEST_P(TinyDocument, MembersHoldOnlyWhatTheirCanvasCanShow) {
    fixtures::OpenPhotoApp f(10, 10);
    ASSERT_EQ(f.app().Editdisplay->canvasWidth(), 540);
    const std::shared_ptr<rt::Bitmap> member = GetParam().build(f);
    ASSERT_TRUE(member && member->bitmapData());
    const rt::PixelBuffer::Ptr whole = GetParam().whole(f);
    EXPECT_EQ(member->width(), whole->width());
    EXPECT_EQ(member->height(), whole->height());
    const QSize held = member->bitmapData()->rect().size();
    EXPECT_LT(held.width(), whole->width());
    EXPECT_LE(held.width(), 540 + 2 * 1024);
    EXPECT_LE(held.height(), 540 + 2 * 1024);

    const std::vector<rt::Argb> shown = shownPreview(f.app());
    member->setBitmapData(whole);
    EXPECT_EQ(shown, shownPreview(f.app()));
}

INSTANTIATE_TEST_SUITE_P(Overlays, TinyDocument, ::testing::ValuesIn(kCases));

} // namespace
