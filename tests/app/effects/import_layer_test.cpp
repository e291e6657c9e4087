#include "app/photo_open_fixtures.h"
#include "import_scripts.h"
#include "support/driver/Drive.h"
#include "support/driver/Root.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

using drive::Drive;
using fixtures::importScript;
using fixtures::openPhotoScript;
using fixtures::Photos;

// "WxH x=X y=Y" of a printed member, or "null".
std::string placement(Drive& d, const std::string& name) {
    const std::string line = d.run("print field " + name).at(0);
    const std::string head = "field " + name + " ";
    if (line == head + "null") return "null";
    const std::string rest = line.substr(head.size());
    return rest.substr(0, rest.find(" rotation="));
}

std::string blendOf(Drive& d, const std::string& name) {
    return drive::valueOf(d.run("print field " + name).at(0), "blend");
}

// The colour at a canvas point, as 'r' (the photo's red corner), 'g' (the imported picture) or '?'.
char tone(Drive& d, const std::string& canvas, int x, int y) {
    const std::string line =
        d.run("print pixel " + canvas + " " + std::to_string(x) + " " + std::to_string(y)).at(0);
    const unsigned argb = std::stoul(line.substr(line.find('#') + 1), nullptr, 16);
    const unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (r > 200 && g < 60 && b < 60) return 'r';
    if (g > 200 && r < 60 && b < 60) return 'g';
    return '?';
}

QByteArray greenPng(int width, int height, bool leftHalfClear = false) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(QColor(0, 255, 0));
    if (leftHalfClear) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x)
                picture.setPixel(x, y, 0);
    }
    return fixtures::pngOf(picture);
}

// The members after each control, for a landscape and a portrait photo (PreviewScale 0.675 and 445/600, the
// portrait preview fitted into the photo row's room) and an import taken sideways (1500 × 2000, orientation
// 6: a 1000 × 750 source) or upright (750 × 1000).
struct GeometryRow {
    int photoWidth, photoHeight;
    int orientation; // of the 1500 × 2000 import
    int size, rotation, x, y;
    const char* preview;
    const char* document;
};

class ImportGeometry : public testing::TestWithParam<GeometryRow> {};

TEST_P(ImportGeometry, PlacesBothMembers) {
    const GeometryRow& row = GetParam();
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", row.photoWidth, row.photoHeight)) +
          "select EffectsList 14\n" +
          importScript(photos.jpeg("import.jpg", 1500, 2000, row.orientation, 70000)));
    d.run("slide PopImport_Size " + std::to_string(row.size) + "\nselect PopImport_rotation " +
          std::to_string(row.rotation) + "\nslide PopImport_X " + std::to_string(row.x) +
          "\nslide PopImport_Y " + std::to_string(row.y));
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), row.preview);
    EXPECT_EQ(placement(d, "Import_Bitmap_Large"), "null");
    d.run("tap PopImport_Done");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), row.preview);
    EXPECT_EQ(placement(d, "Import_Bitmap_Large"), row.document);
    EXPECT_EQ(drive::valueOf(d.run("print field Import_Bitmap_Large").at(0), "parent"), "MainSprite");
    EXPECT_EQ(d.run("print children Editdisplay").at(0),
              "children Editdisplay [EditdisplayBitmap Import_Bitmap_Small]");
    EXPECT_FALSE(d.failed());
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ImportGeometry,
    testing::Values(
        GeometryRow{800, 600, 6, 50, 0, 25, 50, "1012x759 x=135 y=202.5", "1500x1125 x=200 y=300"},
        GeometryRow{800, 600, 6, 0, 2, 10, 0, "506x675 x=54 y=0", "750x1000 x=80 y=0"},
        GeometryRow{600, 800, 6, -50, 1, 0, 20, "370x278 x=0 y=118.8", "500x375 x=0 y=160"},
        GeometryRow{600, 800, 0, 20, 3, 50, 50, "890x667 x=222.5 y=297", "1200x900 x=300 y=400"}));

TEST(ImportLayer, BlendIndexGivesTheFirstThirteenModes) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) + "select EffectsList 14\n" +
          importScript(photos.jpeg("i.jpg", 400, 300)));
    for (const auto& [index, mode] :
         {std::pair{12, "SCREEN"}, {5, "ERASE"}, {13, "NORMAL"}, {10, "MULTIPLY"}}) {
        d.run("select PopImport_BlendMode " + std::to_string(index));
        EXPECT_EQ(blendOf(d, "Import_Bitmap_Small"), mode) << index;
    }
    d.run("tap PopImport_Done");
    EXPECT_EQ(blendOf(d, "Import_Bitmap_Large"), "MULTIPLY");
}

// Each new picture resets the controls and disables the amount; the amount follows the fade choice.
TEST(ImportLayer, ANewPictureResetsTheControls) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) + "select EffectsList 14\n" +
          importScript(photos.jpeg("i.jpg", 400, 300)));
    EXPECT_EQ(drive::valueOf(d.run("print PopImport_PopFade_FeedSlider").at(0), "enabled"), "0");
    d.run("select PopImport_List_Fade 3\nslide PopImport_PopFade_FeedSlider 80\nslide PopImport_Size 40\n"
          "slide PopImport_X 30\nslide PopImport_Y 20\nselect PopImport_rotation 1\nselect "
          "PopImport_BlendMode 4");
    EXPECT_EQ(drive::valueOf(d.run("print PopImport_PopFade_FeedSlider").at(0), "enabled"), "1");
    d.run(importScript(photos.jpeg("j.jpg", 200, 100)));
    for (const char* slider : {"PopImport_Size", "PopImport_X", "PopImport_Y"})
        EXPECT_EQ(drive::valueOf(d.run(std::string("print ") + slider).at(0), "value"), "0") << slider;
    for (const char* list : {"PopImport_rotation", "PopImport_BlendMode", "PopImport_List_Fade"})
        EXPECT_EQ(drive::valueOf(d.run(std::string("print ") + list).at(0), "index"), "0") << list;
    const std::string amount = d.run("print PopImport_PopFade_FeedSlider").at(0);
    EXPECT_EQ(drive::valueOf(amount, "value"), "50");
    EXPECT_EQ(drive::valueOf(amount, "enabled"), "0");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), "135x67 x=0 y=0");
}

// The fades cut the imported picture (green) so the photo's red corner shows through, on the preview
// while the panel works and on both members after Done, each at its own size.
struct FadeRow {
    int mask;
    double amount;
    // Points as fractions of the member, and what shows there.
    double clearX, clearY;
    double keptX, keptY;
};

class ImportFade : public testing::TestWithParam<FadeRow> {};

TEST_P(ImportFade, MasksBothMembers) {
    const FadeRow& row = GetParam();
    Photos photos;
    Drive d;
    // The photo's red quarter is 400 × 300 in the document; the import covers just that quarter.
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) + "select EffectsList 14\n" +
          importScript(photos.file("green.png", greenPng(400, 300))));
    d.run("select PopImport_List_Fade " + std::to_string(row.mask) + "\nslide PopImport_PopFade_FeedSlider " +
          std::to_string(row.amount));
    auto at = [](double fraction, int side) { return static_cast<int>(fraction * (side - 1)); };
    EXPECT_EQ(tone(d, "preview", at(row.clearX, 270), at(row.clearY, 202)), 'r');
    EXPECT_EQ(tone(d, "preview", at(row.keptX, 270), at(row.keptY, 202)), 'g');
    d.run("tap PopImport_Done");
    EXPECT_EQ(tone(d, "document", at(row.clearX, 400), at(row.clearY, 300)), 'r');
    EXPECT_EQ(tone(d, "document", at(row.keptX, 400), at(row.keptY, 300)), 'g');
    EXPECT_EQ(tone(d, "preview", at(row.clearX, 270), at(row.clearY, 202)), 'r');
}

INSTANTIATE_TEST_SUITE_P(Masks, ImportFade,
                         testing::Values(FadeRow{1, 50, 0.01, 0.01, 0.5, 0.5},  // radial fade
                                         FadeRow{2, 50, 0.99, 0.5, 0.05, 0.5},  // linear fade
                                         FadeRow{3, 50, 0.01, 0.5, 0.95, 0.5},  // linear fade-in
                                         FadeRow{4, 50, 0.5, 0.5, 0.01, 0.01},  // radial hole
                                         FadeRow{5, 100, 0.01, 0.01, 0.5, 0.5}, // round corners
                                         FadeRow{9, 100, 0.01, 0.99, 0.01, 0.01}));

TEST(ImportLayer, APngKeepsItsTransparentParts) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) + "select EffectsList 14\n" +
          importScript(photos.file("half.png", greenPng(400, 300, true))) + "tap PopImport_Done");
    EXPECT_EQ(tone(d, "document", 50, 150), 'r');
    EXPECT_EQ(tone(d, "document", 350, 150), 'g');
    EXPECT_EQ(tone(d, "preview", 30, 100), 'r');
    EXPECT_EQ(tone(d, "preview", 240, 100), 'g');
}

// Filter panels reach the layer once Done has made both members; the next rebuild drops their filters.
TEST(ImportLayer, FiltersLastUntilTheNextRebuild) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) + "select EffectsList 14\n" +
          importScript(photos.jpeg("i.jpg", 400, 300)));
    d.run("select EffectsList 5\nselect BlurFilter_ApplyList 7\nslide BlurXSlider 10");
    EXPECT_EQ(d.run("print status").at(0), "status \"Imported Photo is not available yet.\" #666666");
    EXPECT_EQ(d.run("print filters Import_Small_myFilters").at(0), "filters Import_Small_myFilters []");

    // The preview's amount is scaled by the members' widths, 270 over 400.
    d.run("tap PopImport_Done\nwindow button 1\nslide BlurXSlider 12\ntap PopBlurFilter_Done");
    EXPECT_EQ(d.run("print chain Import_Bitmap_Small").at(0),
              "chain Import_Bitmap_Small [blur{blurX=8.1,blurY=0,quality=3}]");
    EXPECT_EQ(d.run("print chain Import_Bitmap_Large").at(0),
              "chain Import_Bitmap_Large [blur{blurX=12,blurY=0,quality=3}]");

    // Re-opened after Done the panel shows its last values; a change asks for a picture, and the confirmed
    // layer stays until one is decoded.
    d.run("select EffectsList 14\nselect PopImport_rotation 2");
    EXPECT_EQ(d.run("print status").at(0), "status \" Loading...\" #666666");
    EXPECT_NE(placement(d, "Import_Bitmap_Large"), "null");
    d.run("gallery pick " + photos.jpeg("j.jpg", 200, 100) + "\nwait");
    EXPECT_EQ(placement(d, "Import_Bitmap_Large"), "null");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), "135x67 x=0 y=0");
    EXPECT_EQ(d.run("print filters Import_Small_myFilters").at(0), "filters Import_Small_myFilters []");
    EXPECT_EQ(d.run("print filters Import_Large_myFilters").at(0), "filters Import_Large_myFilters []");
    EXPECT_EQ(d.run("print chain Import_Bitmap_Small").at(0), "chain Import_Bitmap_Small []");
}

TEST(ImportLayer, UndoRemovesTheLayerAndItsPicture) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) + "select EffectsList 14\ntap PopImport_Undo");
    EXPECT_EQ(d.run("print status").at(0), "status \"Lumivex\" #666666");
    EXPECT_EQ(drive::valueOf(d.run("print PopImport").at(0), "open"), "0");

    d.run("select EffectsList 14\n" + importScript(photos.jpeg("i.jpg", 400, 300)) + "tap PopImport_Undo");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), "null");
    EXPECT_EQ(placement(d, "Import_Bitmap_Large"), "null");
    EXPECT_EQ(d.run("print state temp_BitmapData").at(0), "state temp_BitmapData null");
    EXPECT_EQ(d.run("print children Editdisplay").at(0), "children Editdisplay [EditdisplayBitmap]");

    // Closing the photo undoes a confirmed layer after its document canvas has gone.
    d.run("select EffectsList 14\n" + importScript(photos.jpeg("i.jpg", 400, 300)) +
          "tap PopImport_Done\nwindow button 1\ntap SeleButton");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), "null");
    EXPECT_EQ(placement(d, "Import_Bitmap_Large"), "null");
    EXPECT_FALSE(d.failed());
}

// Done without a picture asks for one and still closes the panel and shows the hint; a picture that
// arrives with the panel closed is not laid on the photo unseen.
TEST(ImportLayer, DoneWithoutAPictureStartsAPick) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) +
          "select EffectsList 14\ntap PopImport_Done\nframe");
    EXPECT_EQ(d.run("print status").at(0), "status \"Lumivex\" #666666");
    EXPECT_EQ(drive::valueOf(d.run("print PopImport").at(0), "open"), "0");
    EXPECT_NE(d.run("print windows").at(0).find("Imported Photo has been saved successfully."),
              std::string::npos);
    d.run("gallery pick " + photos.jpeg("i.jpg", 400, 300) + "\nwait");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), "null");
    EXPECT_EQ(d.run("print state temp_BitmapData").at(0), "state temp_BitmapData null");
    EXPECT_FALSE(d.failed());
}

// The hint shows at the first Done of the installation only, relaunches included.
TEST(ImportLayer, TheHintShowsOncePerInstallation) {
    Photos photos;
    QTemporaryDir root;
    const std::string photo = photos.jpeg("photo.jpg", 800, 600);
    const std::string picture = photos.jpeg("i.jpg", 400, 300);
    const std::string confirm =
        "select EffectsList 14\n" + importScript(picture) + "tap PopImport_Done\nframe";
    {
        Drive d("--root " + root.path().toStdString());
        d.run(openPhotoScript(photo) + confirm);
        EXPECT_EQ(
            d.run("print windows").at(0),
            "windows [MsgBox \"Imported Photo has been saved successfully.\\r\\nNow you can return to add "
            "more effects [ Bevel , Blur , Colors , Shadow , Stroke , Glow ,  Gradient  ]\"]");
        EXPECT_EQ(d.run("print file private import_help").at(0), "file import_help 2 \"ok\"");
        d.run("window button 1\n" + confirm);
        EXPECT_EQ(d.run("print windows").at(0), "windows []");
    }
    Drive again("--root " + root.path().toStdString());
    again.run(openPhotoScript(photo) + confirm);
    EXPECT_EQ(again.run("print windows").at(0), "windows []");
}

// The one source slot: a light picture decoded while the import previews becomes the import's source at
// its next change, and the light's Done empties the slot, so the change after that asks for a picture.
TEST(ImportLayer, SharesItsSourceSlotWithTheLightLayer) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) + "select EffectsList 14\n" +
          importScript(photos.jpeg("i.jpg", 400, 300)) +
          "select EffectsList 13\nselect PopLight_EffectsList 0\nwait");
    const std::string light = placement(d, "Light_Bitmap_Small");
    ASSERT_NE(light, "null");
    d.run("select PopImport_BlendMode 1");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), light);

    d.run("tap PopLight_Done\nwindow button 1\nselect PopImport_BlendMode 2");
    EXPECT_EQ(d.run("print status").at(0), "status \" Loading...\" #666666");
    EXPECT_EQ(placement(d, "Import_Bitmap_Small"), light); // nothing is rebuilt until a picture arrives
    d.run("gallery cancel");
    EXPECT_EQ(d.run("print status").at(0), "status \"Browsing canceled\" #ff6666");
}

// A new user's picture: a light leak, a second photo taken sideways, turned, faded with a radial mask and
// given a drop shadow, confirmed and saved; the JPEG shows what the document canvas draws.
TEST(ImportLayer, TheSavedPhotoShowsTheWholePicture) {
    Photos photos;
    Drive d;
    d.run(openPhotoScript(photos.jpeg("photo.jpg", 800, 600)) +
          "select EffectsList 13\nselect PopLight_EffectsList 0\nwait\ntap PopLight_Done\nwindow button 1\n"
          "select EffectsList 14\n" +
          importScript(photos.jpeg("sideways.jpg", 400, 300, 6, 70000)) +
          "select PopImport_rotation 1\nslide PopImport_X 30\nslide PopImport_Y 10\nselect "
          "PopImport_List_Fade 1\n"
          "tap PopImport_Done\nwindow button 1\n"
          "select EffectsList 3\nselect PopDropShadow_ApplyList 7\nslide PopDropShadowFilter_Distance 15\n"
          "tap PopDropShadowFilter_Done");
    EXPECT_EQ(placement(d, "Import_Bitmap_Large"), "300x400 x=240 y=60");
    // The shadow's distance is per mille of the member's width: 15 of 300 pixels.
    const std::string chain = d.run("print chain Import_Bitmap_Large").at(0);
    EXPECT_NE(chain.find("dropshadow{distance=4.5,"), std::string::npos) << chain;
    EXPECT_NE(placement(d, "Light_Bitmap_Large"), "null");

    QTemporaryDir dir;
    const QString rendered = dir.path() + "/document.png";
    d.run("render document " + rendered.toStdString() + "\ntap SaveButton\ntap PopSavePhoto_SaveCmd");
    EXPECT_EQ(d.run("print save_status").at(0),
              "save_status \" The photo has been saved successfully.\" #009900");
    const QDir saved(d.root().documents() + "/Lumivex");
    const QStringList files = saved.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QImage jpeg(saved.filePath(files.at(0)));
    const QImage document(rendered);
    ASSERT_EQ(jpeg.size(), document.size());
    // Points on the light, the faded import with its inner shadow and the photo agree within the codec's
    // error.
    for (const QPoint p :
         {QPoint(390, 260), QPoint(300, 100), QPoint(520, 200), QPoint(560, 470), QPoint(20, 20)}) {
        const QColor a = jpeg.pixelColor(p);
        const QColor b = document.pixelColor(p);
        EXPECT_NEAR(a.red(), b.red(), 24) << p.x() << "," << p.y();
        EXPECT_NEAR(a.green(), b.green(), 24) << p.x() << "," << p.y();
        EXPECT_NEAR(a.blue(), b.blue(), 24) << p.x() << "," << p.y();
    }
}

} // namespace
