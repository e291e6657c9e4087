/*
 * Runs text scripts against the app, from the tap on the open button to the shown photo or a
 * failed ending, and compares the lines the driver prints. Small helpers build the scripts and cut
 * single values out of those lines; tables of rows cover the kinds of gallery answer, EXIF
 * orientations, photo and stage sizes, and unsuccessful endings. Pictures are written to files
 * first, since scripts name photos by path, and a wait command lets the app finish before the
 * result is read.
 */
#include "app/photo_open_fixtures.h"
#include "support/driver/Drive.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

using drive::Drive;

using fixtures::Photos;

// The WxH of a printed field line.
std::string fieldSize(Drive& d, const std::string& name) {
    // For MainSprite the head "field MainSprite " is 17 characters, and the text from there to the
    // next space is returned. With no further space find gives npos, the count becomes huge and
    // substr stops at the end of the line, so "field MainSprite null" yields "null". A line with
    // another head comes back whole and shows up in the failed comparison.
    const std::string line = d.run("print field " + name).at(0);
    const std::string head = "field " + name + " ";
    if (line.rfind(head, 0) != 0) return line;
    return line.substr(head.size(), line.find(' ', head.size()) - head.size());
}

std::string openByGallery(const std::string& answer, const std::string& path) {
    return "tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery " + answer + " " + path + "\nwait\n";
}

std::string openByBrowser(const std::string& path) {
    return "tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + path + "\nwait\n";
}

// The main screen once a photo is shown.
void expectShown(Drive& d, const std::string& width, const std::string& height) {
    EXPECT_EQ(d.output("print status\nprint state isClose\nprint state main_img_width\n"
                       "print state main_img_height\n"),
              "status \"Lumivex\" #666666\nstate isClose 1\nstate main_img_width " + width +
                  "\nstate main_img_height " + height + "\n");
    EXPECT_EQ(drive::valueOf(d.run("print SeleButton").at(0), "text"), "\"Close\"");
    EXPECT_EQ(drive::valueOf(d.run("print SaveButton").at(0), "enabled"), "1");
    EXPECT_EQ(drive::valueOf(d.run("print PopOpenPhoto").at(0), "open"), "0");
    EXPECT_EQ(drive::valueOf(d.run("print PhotoIcon").at(0), "visible"), "0");
    EXPECT_EQ(drive::valueOf(d.run("print myBusyIndicator").at(0), "visible"), "0");
}

// The colour a canvas shows at a point, as 'r', 'b' or 'w' (JPEG colours are near, not exact).
char tone(Drive& d, const std::string& canvas, const std::string& point) {
    const std::string line = d.run("print pixel " + canvas + " " + point).at(0);
    // Reads the hex digits after '#': "pixel #ffffffff" gives 255 for each channel and so 'w'. The
    // alpha byte is ignored, and a colour between the limits, such as 128, 128, 128, gives '?',
    // which matches no expectation.
    const unsigned argb = std::stoul(line.substr(line.find('#') + 1), nullptr, 16);
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (r > 200 && g > 200 && b > 200) return 'w';
    if (r > 200 && g < 60 && b < 60) return 'r';
    if (b > 200 && r < 60 && g < 60) return 'b';
    return '?';
}

// Every way of reading a gallery item ends in the same photo; only the remote item is read without its
// EXIF block, so it opens unturned.
struct GalleryRow {
    const char* answer;
    const char* width;
    const char* height;
    int orientation;
    int windows; // message windows shown on the way
};

class GalleryRoad : public testing::TestWithParam<GalleryRow> {};

TEST_P(GalleryRoad, OpensThePhoto) {
    const GalleryRow& row = GetParam();
    Photos photos;
    // The file is longer than 65,536 bytes, so its orientation 6 counts; a shorter one would open
    // as 400x300 and hide the difference between the rows.
    const std::string path = photos.jpeg("turned.jpg", 400, 300, 6, 70000);
    Drive d;
    d.run(openByGallery(row.answer, path));
    expectShown(d, row.width, row.height);
    EXPECT_EQ(d.run("print state Orientation").at(0), "state Orientation " + std::to_string(row.orientation));
    EXPECT_EQ(d.run("print state loader").at(0), "state loader null");
    const std::string windows = d.run("print windows").at(0);
    EXPECT_EQ(windows.find("MsgBox") != std::string::npos, row.windows > 0) << windows;
    EXPECT_FALSE(d.failed());
}

// The stored picture is 400x300. With orientation 6 applied it opens as 300x400 for pick and
// pick-stream; the pick-broken and pick-remote rows expect it unturned, with Orientation 0.
INSTANTIATE_TEST_SUITE_P(Reads, GalleryRoad,
                         testing::Values(GalleryRow{"pick", "300", "400", 6, 0},
                                         GalleryRow{"pick-stream", "300", "400", 6, 0},
                                         GalleryRow{"pick-broken", "400", "300", 0, 0},
                                         GalleryRow{"pick-remote", "400", "300", 0, 1}));

// The EXIF turn: only files longer than 65,536 bytes are read, mirrored orientations open as decoded.
struct TurnRow {
    int orientation;
    int length;
    const char* size;       // document canvas
    const char* redCorner;  // where the picture's top-left corner ends up: "x y"
    const char* blueCorner; // a corner that stays blue
};

class UprightTurn : public testing::TestWithParam<TurnRow> {};

TEST_P(UprightTurn, TurnsByOrientation) {
    const TurnRow& row = GetParam();
    Photos photos;
    const std::string path = photos.jpeg("photo.jpg", 400, 300, row.orientation, row.length);
    Drive d;
    d.run(openByBrowser(path));
    EXPECT_EQ(fieldSize(d, "MainSprite"), row.size);
    // Size alone cannot tell orientation 6 from 8, both 300x400, so two corners are sampled as
    // well.
    EXPECT_EQ(tone(d, "document", row.redCorner), 'r');
    EXPECT_EQ(tone(d, "document", row.blueCorner), 'b');
}

// The picture is 400x300 with a red top-left corner, sampled 10 pixels in. Orientation 6 is a
// clockwise quarter turn, which carries red to the top right, "290 10" on a canvas 300 wide; 8
// turns the other way, to "10 390"; 3 is a half turn, to "390 290". Lengths 65537 and 65536 sit on
// both sides of the limit: one byte less and orientation 6 is left unapplied.
INSTANTIATE_TEST_SUITE_P(Orientations, UprightTurn,
                         testing::Values(TurnRow{6, 65537, "300x400", "290 10", "10 10"},
                                         TurnRow{6, 65536, "400x300", "10 10", "390 10"},
                                         TurnRow{8, 65537, "300x400", "10 390", "10 10"},
                                         TurnRow{3, 65537, "400x300", "390 290", "10 10"},
                                         TurnRow{1, 65537, "400x300", "10 10", "390 10"},
                                         TurnRow{5, 65537, "400x300", "10 10", "390 10"},
                                         TurnRow{0, 0, "400x300", "10 10", "390 10"}));

// Documents are capped at 1000 pixels and previews fitted to the stage width and to the lower of 72 % of
// its height and the photo row's room above the effects list (594 at 540 x 960, 1284 at 1080 x 1920, 492 at
// 1920 x 1080); a large JPEG decodes at a reduced scale while the photo keeps its full upright size.
struct SizeRow {
    const char* stage;
    int width, height, orientation;
    const char* main; // main_img_width x main_img_height
    const char* document;
    const char* preview;
};

class PhotoSizes : public testing::TestWithParam<SizeRow> {};

TEST_P(PhotoSizes, DocumentAndPreview) {
    const SizeRow& row = GetParam();
    Photos photos;
    const std::string path = photos.jpeg("big.jpg", row.width, row.height, row.orientation, 70000);
    Drive d(std::string("--stage ") + row.stage);
    d.run(openByGallery("pick", path));
    const auto lines = d.run("print state main_img_width\nprint state main_img_height\n");
    // The prefixes "state main_img_width " and "state main_img_height " are 21 and 22 characters
    // long, so substr leaves the bare numbers; renaming either state shifts these offsets.
    EXPECT_EQ(lines.at(0).substr(21) + "x" + lines.at(1).substr(22), row.main);
    EXPECT_EQ(fieldSize(d, "MainSprite"), row.document);
    EXPECT_EQ(fieldSize(d, "Editdisplay"), row.preview);
}

// First row: orientation 6 makes 4000x3000 into 3000x4000, the cap gives 750x1000, and the preview
// height is the lower of 1382 and 1284, so its width is 750 * 1.284 = 963. Fractions are cut:
// 2501x1000 becomes 1000x399, then 540x215. The last row shows the floor: a height below one pixel
// still prints as a canvas 1 high.
INSTANTIATE_TEST_SUITE_P(
    Stages, PhotoSizes,
    testing::Values(SizeRow{"1080x1920", 4000, 3000, 6, "3000x4000", "750x1000", "963x1284"},
                    SizeRow{"1920x1080", 4000, 3000, 1, "4000x3000", "1000x750", "656x492"},
                    SizeRow{"540x960", 800, 1200, 1, "800x1200", "666x1000", "395x594"},
                    SizeRow{"1080x1920", 640, 480, 1, "640x480", "640x480", "1080x810"},
                    SizeRow{"1080x1920", 1000, 1000, 1, "1000x1000", "1000x1000", "1080x1080"},
                    SizeRow{"540x960", 2501, 1000, 1, "2501x1000", "1000x399", "540x215"},
                    SizeRow{"540x960", 3000, 2, 1, "3000x2", "1000x1", "540x1"}));

// Every ending without a photo puts the placeholder back, keeps Save disabled and the pop-up shown.
struct EndingRow {
    const char* name;
    const char* options;
    const char* script; // %s is replaced by the file written for the row
    // Null and empty differ here: {} is null and makes the test use a path that does not exist,
    // while QByteArray("") is empty but not null and is written out as a file of no bytes.
    QByteArray bytes;
    const char* status;
    bool messageWindow;
};

class RoadEnding : public testing::TestWithParam<EndingRow> {};

// Patches the size in the header of a valid small JPEG, so the file claims dimensions its data
// does not hold and no huge picture has to be encoded. In a baseline frame header FF C0 is
// followed by two length bytes and one precision byte, then height and width, high byte first:
// 20000 is 0x4E20, stored as 4E 20. If no such marker is found, the bytes come back unchanged.
QByteArray jpegDeclaring(int width, int height) {
    QByteArray bytes = fixtures::jpegOf(fixtures::cornerPicture(64, 48));
    // Starts after the two start-of-image bytes; the bound keeps i + 8, the last byte written,
    // inside the array.
    for (int i = 2; i + 9 < bytes.size(); ++i) {
        // Where char is signed, 0xFF reads back as -1 and would not equal 0xFF without the cast.
        if (static_cast<unsigned char>(bytes[i]) == 0xFF &&
            static_cast<unsigned char>(bytes[i + 1]) == 0xC0) {
            bytes[i + 5] = static_cast<char>(height >> 8);
            bytes[i + 6] = static_cast<char>(height & 0xFF);
            bytes[i + 7] = static_cast<char>(width >> 8);
            bytes[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return bytes;
}

TEST_P(RoadEnding, LeavesNoPhoto) {
    const EndingRow& row = GetParam();
    Photos photos;
    std::string script = row.script;
    const std::string path = row.bytes.isNull() ? std::string("/nonexistent/photo.jpg")
                                                : photos.file(std::string(row.name) + ".bin", row.bytes);
    if (const auto at = script.find("%s"); at != std::string::npos) script.replace(at, 2, path);
    Drive d(row.options);
    // "wait" is appended directly, so each row's script has to end with a newline.
    d.run("tap SeleButton\n" + script + "wait\n");
    EXPECT_EQ(
        d.output("print status\nprint state main_img_width\nprint state isClose\nprint field MainSprite\n"),
        std::string("status ") + row.status +
            "\nstate main_img_width 0\nstate isClose 0\nfield MainSprite null\n");
    EXPECT_EQ(drive::valueOf(d.run("print SaveButton").at(0), "enabled"), "0");
    EXPECT_EQ(drive::valueOf(d.run("print PopOpenPhoto").at(0), "open"), "1");
    EXPECT_EQ(drive::valueOf(d.run("print myBusyIndicator").at(0), "visible"), "0");
    EXPECT_EQ(drive::valueOf(d.run("print PhotoIcon").at(0), "visible"), "1");
    const std::string windows = d.run("print windows").at(0);
    EXPECT_EQ(windows.find("MsgBox") != std::string::npos, row.messageWindow) << windows;
    // Either button starts a new road, once the message window is closed.
    if (row.messageWindow) d.run("window button 1");
    // The tap prints nothing, so element 0 is the status, which must read as loading whatever
    // message the row left there.
    EXPECT_EQ(d.run("tap PopOpenPhoto_FileBrowser\nprint status").at(0), "status \" Loading...\" #666666");
}

// Cut in half it still begins with the JPEG signature, so the truncated rows get past a check of
// the first bytes and fail for the missing data.
const QByteArray kPhoto = fixtures::jpegOf(fixtures::cornerPicture(200, 150));

// tenBytes opens like a JPEG but is one byte short of the 11 the signature rule asks for; its
// length is given explicitly because the zero byte inside would otherwise end the text after four.
// The two signature-garbage rows satisfy that rule and fail in decoding. tooLarge declares 400
// million pixels, above the 100 million that may be held. noItem differs from the rest: the status
// stays at loading and a message window opens.
INSTANTIATE_TEST_SUITE_P(
    Endings, RoadEnding,
    testing::Values(
        EndingRow{"unsupported",
                  "--gallery unsupported",
                  "tap PopOpenPhoto_Gallery\n",
                  {},
                  "\"Browsing Unsupported. use File Browser\" #ff6666",
                  false},
        EndingRow{"pickerCancel",
                  "",
                  "tap PopOpenPhoto_Gallery\ngallery cancel\n",
                  {},
                  "\"Browsing canceled\" #ff6666",
                  false},
        EndingRow{"browserCancel",
                  "",
                  "tap PopOpenPhoto_FileBrowser\nbrowser cancel\n",
                  {},
                  "\"Browsing canceled\" #ff6666",
                  false},
        EndingRow{"pickerError",
                  "",
                  "tap PopOpenPhoto_Gallery\ngallery error\n",
                  {},
                  "\"Image load failed 101. \" #ff6666",
                  true},
        EndingRow{"noItem",
                  "",
                  "tap PopOpenPhoto_Gallery\ngallery pick-noitem\n",
                  {},
                  "\" Loading...\" #666666",
                  true},
        EndingRow{"notAPhoto", "", "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n",
                  QByteArray("this is a plain text file, not a picture"), "\"invalid photo\" #990000", false},
        EndingRow{"tenBytes", "", "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n",
                  QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), "\"invalid photo\" #990000", false},
        EndingRow{"empty", "", "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n", QByteArray(""),
                  "\"invalid photo\" #990000", false},
        EndingRow{"missing",
                  "",
                  "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n",
                  {},
                  "\"invalid photo\" #990000",
                  false},
        EndingRow{"truncatedBrowser", "", "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n",
                  kPhoto.left(kPhoto.size() / 2), "\"invalid photo\" #990000", false},
        EndingRow{"truncatedGallery", "", "tap PopOpenPhoto_Gallery\ngallery pick %s\n",
                  kPhoto.left(kPhoto.size() / 2), "\"invalid photo\" #990000", false},
        EndingRow{"garbageGallery", "", "tap PopOpenPhoto_Gallery\ngallery pick %s\n",
                  QByteArray(5000, '\x5A'), "\"invalid photo\" #990000", false},
        EndingRow{"jpegSignatureGarbage", "", "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n",
                  QByteArray("\xFF\xD8", 2) + QByteArray(5000, '\x11'), "\"invalid photo\" #990000", false},
        EndingRow{"pngSignatureGarbage", "", "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n",
                  QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(5000, '\x7f'), "\"invalid photo\" #990000",
                  false},
        EndingRow{"tooLarge", "", "tap PopOpenPhoto_FileBrowser\nbrowser pick %s\n",
                  jpegDeclaring(20000, 20000), "\"invalid photo\" #990000", false}),
    [](const testing::TestParamInfo<EndingRow>& info) { return std::string(info.param.name); });

// The fill has alpha 0, so a document that kept transparency would not print an opaque white
// pixel. The preview is read through tone, which accepts near white.
TEST(PhotoOpen, TransparentPngIsWhiteInBothMembers) {
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    Photos photos;
    const std::string path = photos.file("clear.png", fixtures::pngOf(image));
    Drive d;
    d.run(openByBrowser(path));
    EXPECT_EQ(d.run("print pixel document 100 50").at(0), "pixel #ffffffff");
    EXPECT_EQ(tone(d, "preview", "10 10"), 'w');
}

TEST(PhotoOpen, OpenPopUpStaysThroughRoadsAndHidesWithThePhoto) {
    Photos photos;
    const std::string path = photos.jpeg("p.jpg", 200, 150);
    Drive d;
    EXPECT_EQ(drive::valueOf(d.run("tap PhotoIcon\ntap SeleButton\nprint PopOpenPhoto").at(0), "open"), "1");
    EXPECT_EQ(d.run("tap PopOpenPhoto_Gallery\nprint status").at(0), "status \" Loading...\" #666666");
    EXPECT_EQ(drive::valueOf(d.run("print myBusyIndicator").at(0), "visible"), "1");
    EXPECT_EQ(drive::valueOf(d.run("print SaveButton").at(0), "enabled"), "0");
    // A second road replaces the first: the gallery's late answer is dropped.
    d.run("tap PopOpenPhoto_FileBrowser\nbrowser pick " + path + "\nwait\n");
    EXPECT_EQ(d.run("print state isClose").at(0), "state isClose 1");
    // This answer belongs to the gallery request made before the browser one. The newer photo is
    // already open, so 200 must stay and 640 must not appear.
    d.run("gallery pick " + photos.jpeg("other.jpg", 640, 480) + "\nwait\n");
    EXPECT_EQ(d.run("print state main_img_width").at(0), "state main_img_width 200");
}

} // namespace
