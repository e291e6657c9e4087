#include "app/photo_open_fixtures.h"
#include "import_scripts.h"
#include "support/driver/Drive.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using drive::Drive;
using fixtures::Photos;

// The 800 × 600 photo open (preview 540 × 405) with the import panel open over it.
std::string openPhotoAndPanel(const std::string& photo) {
    return fixtures::openPhotoScript(photo) + "select EffectsList 14\n";
}

std::string fieldOf(Drive& d, const std::string& name) {
    return d.run("print field " + name).at(0);
}

// Every ending of a pick from the import panel: a 400 × 300 JPEG taken sideways (orientation 6), long
// enough for its EXIF block to be read, unless the row says otherwise.
struct RoadRow {
    const char* name;
    const char* answer; // the gallery's answer, with PATH standing for the picked file
    const char* status;
    const char* window;  // part of the message window's text; empty: no window
    const char* preview; // the preview member, or "null"
    int orientation;
};

void PrintTo(const RoadRow& row, std::ostream* out) {
    *out << row.name;
}

class ImportRoad : public testing::TestWithParam<RoadRow> {};

TEST_P(ImportRoad, EndsAsTheRoadSays) {
    const RoadRow& row = GetParam();
    Photos photos;
    const std::string photo = photos.jpeg("photo.jpg", 800, 600);
    const std::string picked = std::string(row.name) == "undecodable"
                                   ? photos.file("broken.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture"))
                                   : photos.jpeg("sideways.jpg", 400, 300, 6, 70000);
    Drive d;
    d.run(openPhotoAndPanel(photo));
    EXPECT_EQ(d.run("tap PopImport_Pick\nprint status").at(0), "status \" Loading...\" #666666");
    std::string answer = row.answer;
    if (const auto at = answer.find("PATH"); at != std::string::npos) answer.replace(at, 4, picked);
    d.run("gallery " + answer + "\nwait");

    EXPECT_EQ(d.run("print status").at(0), row.status);
    const std::string windows = d.run("print windows").at(0);
    if (*row.window)
        EXPECT_NE(windows.find(row.window), std::string::npos) << windows;
    else
        EXPECT_EQ(windows, "windows []");
    const std::string preview = fieldOf(d, "Import_Bitmap_Small");
    EXPECT_EQ(preview.substr(0, preview.find(' ', 26)),
              std::string("field Import_Bitmap_Small ") + row.preview);
    EXPECT_EQ(fieldOf(d, "Import_Bitmap_Large"), "field Import_Bitmap_Large null");
    EXPECT_EQ(d.run("print state Orientation").at(0), "state Orientation " + std::to_string(row.orientation));
    EXPECT_EQ(d.run("print state Import_loader").at(0), "state Import_loader null");
    // Nothing on the road touches the photo.
    EXPECT_EQ(fieldOf(d, "MainSprite").substr(0, 24), "field MainSprite 800x600");
    EXPECT_EQ(d.run("print children MainSprite").at(0), "children MainSprite [MainSpriteBitmap]");
    EXPECT_FALSE(d.failed());
}

const char* const kPicasso = "GoogleDrive ,Picasso or dropbox";

INSTANTIATE_TEST_SUITE_P(
    Endings, ImportRoad,
    testing::Values(
        RoadRow{"read", "pick PATH", "status \"Lumivex\" #666666", "", "202x270", 6},
        RoadRow{"stream", "pick-stream PATH", "status \"Lumivex\" #666666", "", "202x270", 6},
        // Decoded straight from the item, so no EXIF block is read and the picture stays as stored.
        RoadRow{"remote", "pick-remote PATH", "status \"Lumivex\" #666666", kPicasso, "270x202", 0},
        RoadRow{"broken", "pick-broken PATH", "status \"Image load failed. use file browser\" #996666", "",
                "null", 0},
        RoadRow{"noitem", "pick-noitem", "status \" Loading...\" #666666", "GoogleDrive or dropbox etc..",
                "null", 0},
        RoadRow{"cancel", "cancel", "status \"Browsing canceled\" #ff6666", "", "null", 0},
        RoadRow{"error", "error", "status \"Image load failed 101. use file browser\" #ff6666", kPicasso,
                "null", 0},
        RoadRow{"undecodable", "pick PATH", "status \"Image load failed.\" #ff6666", "", "null", 0}));

TEST(ImportRoad, AGalleryThatCannotBrowseRefusesThePick) {
    Photos photos;
    Drive d("--gallery unsupported");
    d.run("tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + photos.jpeg("p.jpg", 800, 600) +
          "\nwait\nselect EffectsList 14\nprint calls\ntap PopImport_Pick");
    EXPECT_EQ(d.run("print status").at(0), "status \"Browsing Unsupported.\" #ff6666");
    EXPECT_EQ(d.run("print calls").at(0), "calls []");
}

// The upright turn: the picture's red top-left corner lands where its orientation says; a file of
// exactly 65,536 bytes is not read for EXIF and stays as stored.
struct TurnRow {
    int orientation;
    int length;
    const char* preview;
    const char* red; // a preview point inside the turned red quarter
};

class ImportTurn : public testing::TestWithParam<TurnRow> {};

TEST_P(ImportTurn, TurnsThePictureUpright) {
    const TurnRow& row = GetParam();
    Photos photos;
    Drive d;
    d.run(openPhotoAndPanel(photos.jpeg("photo.jpg", 800, 600)) +
          fixtures::importScript(photos.jpeg("i.jpg", 400, 300, row.orientation, row.length)));
    EXPECT_EQ(drive::valueOf(fieldOf(d, "Import_Bitmap_Small"), "x"), "0");
    EXPECT_NE(fieldOf(d, "Import_Bitmap_Small").find(row.preview), std::string::npos);
    const std::string pixel = d.run(std::string("print pixel preview ") + row.red).at(0);
    const unsigned argb = std::stoul(pixel.substr(pixel.find('#') + 1), nullptr, 16);
    EXPECT_GT((argb >> 16) & 0xFF, 200u) << pixel;
    EXPECT_LT(argb & 0xFF, 60u) << pixel;
}

INSTANTIATE_TEST_SUITE_P(Orientations, ImportTurn,
                         testing::Values(TurnRow{6, 70000, " 202x270 ", "190 10"},
                                         TurnRow{8, 70000, " 202x270 ", "10 260"},
                                         TurnRow{3, 70000, " 270x202 ", "260 190"},
                                         TurnRow{5, 70000, " 270x202 ", "10 10"},
                                         TurnRow{6, 65536, " 270x202 ", "10 10"}));

// The source is capped at 1000 pixels once, when it is decoded; the document member shows its size.
struct CapRow {
    int width, height, orientation;
    const char* document;
};

class ImportCap : public testing::TestWithParam<CapRow> {};

TEST_P(ImportCap, CapsTheLongerSide) {
    const CapRow& row = GetParam();
    Photos photos;
    Drive d;
    d.run(openPhotoAndPanel(photos.jpeg("photo.jpg", 800, 600)) +
          fixtures::importScript(
              photos.jpeg("i.jpg", row.width, row.height, row.orientation, row.orientation ? 70000 : 0)) +
          "tap PopImport_Done");
    const std::string document = fieldOf(d, "Import_Bitmap_Large");
    EXPECT_EQ(document.substr(0, document.find(' ', 26)),
              std::string("field Import_Bitmap_Large ") + row.document);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImportCap,
                         testing::Values(CapRow{1500, 2000, 6, "1000x750"}, CapRow{1001, 800, 0, "1000x799"},
                                         CapRow{1000, 800, 0, "1000x800"}, CapRow{1200, 1200, 0, "1000x1000"},
                                         CapRow{4000, 3000, 0, "1000x750"},
                                         CapRow{3001, 2000, 8, "666x1000"}));

// Answers that come too late change nothing: the panel was closed, another pick followed, a light
// picture took the shared slot, or the photo was closed.
TEST(ImportRoad, LateAnswersChangeNothing) {
    Photos photos;
    const std::string photo = photos.jpeg("photo.jpg", 800, 600);
    const std::string first = photos.jpeg("first.jpg", 400, 300);
    const std::string second = photos.jpeg("second.jpg", 200, 100);
    {
        Drive d;
        d.run(openPhotoAndPanel(photo) + "tap PopImport_Pick\ngallery pick " + first +
              "\ntap PopImport_Undo\nselect EffectsList 14\nwait");
        EXPECT_EQ(fieldOf(d, "Import_Bitmap_Small"), "field Import_Bitmap_Small null");
        EXPECT_EQ(d.run("print state temp_BitmapData").at(0), "state temp_BitmapData null");
    }
    {
        Drive d;
        d.run(openPhotoAndPanel(photo) + "tap PopImport_Pick\ngallery pick " + first +
              "\ntap PopImport_Pick\ngallery pick " + second + "\nwait");
        EXPECT_EQ(fieldOf(d, "Import_Bitmap_Small").substr(0, 33), "field Import_Bitmap_Small 135x67 ");
        EXPECT_EQ(d.run("print children Editdisplay").at(0),
                  "children Editdisplay [EditdisplayBitmap Import_Bitmap_Small]");
    }
    {
        // The stream completes first and asks for its decode; the light picture answers before it.
        Drive d;
        d.run(openPhotoAndPanel(photo) + "tap PopImport_Pick\ngallery pick-stream " + first +
              "\nselect EffectsList 13\nselect PopLight_EffectsList 0\nwait");
        EXPECT_EQ(fieldOf(d, "Import_Bitmap_Small"), "field Import_Bitmap_Small null");
        EXPECT_NE(fieldOf(d, "Light_Bitmap_Small"), "field Light_Bitmap_Small null");
        EXPECT_NE(d.run("print state temp_BitmapData").at(0), "state temp_BitmapData null");
    }
    {
        Drive d;
        d.run(openPhotoAndPanel(photo) + "tap PopImport_Pick\ngallery pick " + first +
              "\ntap SeleButton\nwait");
        EXPECT_EQ(fieldOf(d, "Import_Bitmap_Small"), "field Import_Bitmap_Small null");
        EXPECT_EQ(d.run("print state Import_loader").at(0), "state Import_loader null");
        EXPECT_FALSE(d.failed());
    }
}

} // namespace
