/*
 * Drives the save pop-up from a tap on SaveButton to the JPEG on disk and checks the status text,
 * the file and what follows a save. The size tests send text commands to a Drive and compare
 * printed lines, while the others tap an OpenPhotoApp and change or read its fake world: storage,
 * clock, call log, file writer and encoder. The order is fixed: a photo is open, SaveButton opens
 * the pop-up, then PopSavePhoto_SaveCmd writes. A successful save disables that command until the
 * pop-up is opened again; a failed write leaves it enabled.
 */
#include "app/open_photo_app.h"
#include "app/photo_open_fixtures.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "support/driver/Drive.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <optional>

namespace {

using drive::Drive;
using fixtures::OpenPhotoApp;

const char* kSavedName = "IMG_18bcfe56800.jpg"; // the fake clock's start in hexadecimal milliseconds

// Hidden and system entries are listed too, so a temporary file left behind by a save would show
// up in the comparisons. A folder that does not exist gives an empty list, which lets the failure
// tests call this without a check.
QStringList savedFiles(const QString& documents) {
    return QDir(documents + "/Lumivex").entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The size line and the file size are separate expectations because they can differ by a few
// pixels: the line is a percentage of the photo, the file keeps the aspect of the drawing.
struct SaveRow {
    int width, height;
    std::optional<double> slider; // as the user leaves it; none: as the pop-up sets it
    const char* sizeLine;
    QSize file;
};

class SaveSize : public testing::TestWithParam<SaveRow> {};

// The size line follows the slider and the file follows the drawing of the document canvas, which the
// save scales (up as well as down) to the chosen size.
TEST_P(SaveSize, FileTakesTheChosenSize) {
    const SaveRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = fixtures::writeFile(
        dir.path(), "p.jpg", fixtures::jpegOf(fixtures::cornerPicture(row.width, row.height)));
    Drive d;
    // SaveButton is disabled until a photo is open, so the script waits after the pick before
    // tapping it.
    d.run("tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + path.toStdString() +
          "\nwait\ntap SaveButton\n");
    if (row.slider) d.run("slide Slider_Resize " + std::to_string(*row.slider));
    // Read before the save, because the success message replaces the size line in the same label.
    EXPECT_EQ(d.run("print save_status").at(0), std::string("save_status \"") + row.sizeLine + "\" #444444");
    EXPECT_EQ(d.run("tap PopSavePhoto_SaveCmd\nprint save_status").at(0),
              "save_status \" The photo has been saved successfully.\" #009900");
    const QString documents = d.root().documents();
    // An assertion on the whole list: exactly one file with the expected name, or the size check
    // below has nothing to read.
    ASSERT_EQ(savedFiles(documents), QStringList{kSavedName});
    EXPECT_EQ(QImage(documents + "/Lumivex/" + kSavedName).size(), row.file);
}

// With 1234 x 987 at 90 percent the line shows 1110.6 and 888.3 cut to 1110 and 888, but the file
// is 886 high, since the drawing is 1000 x 799 and 799 * 1.11 is 886.89. The last row loses a
// pixel of width in the same way. Rows without a slider value rely on the preset, for example 32
// percent of 4000 x 3000 for 1280 x 960.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, SaveSize,
    testing::Values(SaveRow{800, 600, std::nullopt, " Photo width:800 height:600 pixels.", {800, 600}},
                    SaveRow{800, 600, 50, " Photo width:400 height:300 pixels.", {400, 300}},
                    SaveRow{1234, 987, 90, " Photo width:1110 height:888 pixels.", {1110, 886}},
                    SaveRow{1200, 900, std::nullopt, " Photo width:1200 height:900 pixels.", {1200, 900}},
                    SaveRow{4000, 3000, std::nullopt, " Photo width:1280 height:960 pixels.", {1280, 960}},
                    SaveRow{1200, 1600, std::nullopt, " Photo width:1200 height:1600 pixels.", {1200, 1600}},
                    SaveRow{2000, 1500, std::nullopt, " Photo width:1300 height:975 pixels.", {1300, 975}},
                    SaveRow{1000, 1500, std::nullopt, " Photo width:1000 height:1500 pixels.", {999, 1500}}));

// The slider ends at the full size: the 1300-pixel rule's 130 and a drag past the end both hold at 100.
TEST(Save, SliderEndsAtTheFullSize) {
    QTemporaryDir dir;
    // A portrait photo narrower than 1300 is needed here, as only such a photo gets a preset above
    // 100: 1300 / 1000 is 130 percent.
    const QString path =
        fixtures::writeFile(dir.path(), "p.jpg", fixtures::jpegOf(fixtures::cornerPicture(1000, 1500)));
    Drive d;
    d.run("tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + path.toStdString() +
          "\nwait\ntap SaveButton\n");
    EXPECT_EQ(drive::valueOf(d.run("print Slider_Resize").at(0), "value"), "100");
    d.run("slide Slider_Resize 157");
    const std::string slider = d.run("print Slider_Resize").at(0);
    EXPECT_EQ(drive::valueOf(slider, "value"), "100");
    EXPECT_EQ(drive::valueOf(slider, "max"), "100");
    // Had the drag to 157 got through, the line would show 1570 x 2355.
    EXPECT_EQ(d.run("print save_status").at(0),
              "save_status \" Photo width:1000 height:1500 pixels.\" #444444");
}

TEST(Save, OpensTheSizePopUpAndSavesOncePerOpening) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.tap("SaveButton");
    EXPECT_TRUE(a.PopSavePhoto->isOpen());
    // The fixture's photo is 800 x 600, a landscape below 1300 pixels wide, so the preset is the
    // full size.
    EXPECT_EQ(a.Slider_Resize->value(), 100);
    EXPECT_TRUE(a.PopSavePhoto_SaveCmd->isEnabled());

    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_FALSE(a.PopSavePhoto_SaveCmd->isEnabled());
    EXPECT_TRUE(a.PopSavePhoto->isOpen());
    const QStringList calls = f.world().log->take();
    // The gallery is told the full path of the new file, so this also pins the folder and the name
    // made from the clock.
    EXPECT_TRUE(
        calls.contains(QString("refresher.refreshGallery(\"%1/Lumivex/%2\", false, \"\", \"\", \"ok\")")
                           .arg(f.world().storage->documents(), kSavedName)))
        << calls.join("\n").toStdString();
    // The rate prompt follows while its marker is absent.
    ASSERT_FALSE(rt::ModalWindow::openWindows(&a).empty());
    EXPECT_EQ(rt::ModalWindow::topmost(&a)->typeName(), "RateWin");

    // The command stays disabled: a second tap saves nothing more.
    f.world().clock->now += 5;
    // The clock has moved on by 5 ms, so a second save would be named IMG_18bcfe56805.jpg and the
    // count would become 2 instead of the first file being overwritten unnoticed.
    f.refusedTap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(savedFiles(f.world().storage->documents()).size(), 1);
    // The slider still moves the size line without enabling the command.
    f.tap("RateWin_Close");
    f.slide("Slider_Resize", 50);
    // Half of 800 x 600; the size line has also taken the place of the success message.
    EXPECT_EQ(a.save_status_text->text(), " Photo width:400 height:300 pixels.");
    EXPECT_FALSE(a.PopSavePhoto_SaveCmd->isEnabled());
}

TEST(Save, RatePromptButtonsAndMarker) {
    // What the user does in the rate prompt, then what must remain: the marker file that silences
    // later prompts, and a call that opens the store page.
    struct Row {
        const char* button;
        bool tick;
        bool marker;
        bool storeLink;
    };
    // Rating writes the marker without the tick, while closing writes it only with the tick.
    for (const Row& row : {Row{"RateWin_Rate", false, true, true}, Row{"RateWin_Close", false, false, false},
                           Row{"RateWin_Close", true, true, false}}) {
        // A new app for each row, so a marker written by one row cannot silence the prompt in the
        // next.
        OpenPhotoApp f;
        f.tap("SaveButton");
        f.tap("PopSavePhoto_SaveCmd");
        f.world().log->take();
        if (row.tick) f.tap("Donotshowagain");
        f.tap(row.button);
        const QString marker = f.world().storage->privateStorage() + "/Rating.txt";
        EXPECT_EQ(QFile::exists(marker), row.marker) << row.button;
        const QStringList calls = f.world().log->take();
        // The log was emptied after the save, so a store link found here comes from the button
        // just tapped.
        EXPECT_EQ(calls.join(" ").contains("market://details?id="), row.storeLink) << row.button;
        EXPECT_EQ(rt::ModalWindow::topmost(&f.app()), nullptr);

        // With the marker present a save ends without the prompt.
        f.tap("SaveButton");
        // One millisecond later the second save gets a file name of its own. Tapping SaveButton
        // again is what makes the command usable for it.
        f.world().clock->now += 1;
        f.tap("PopSavePhoto_SaveCmd");
        EXPECT_EQ(rt::ModalWindow::topmost(&f.app()) != nullptr, !row.marker) << row.button;
    }
}

TEST(Save, AFailedWriteShowsWhyAndLeavesNoFile) {
    OpenPhotoApp f;
    // Set once the fixture has its photo open, so the failure meets the save alone.
    f.world().files->failure = QStringLiteral("No space left on device");
    f.tap("SaveButton");
    f.world().log->take();
    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(f.app().save_status_text->text(), " The photo could not be saved: No space left on device");
    EXPECT_EQ(f.app().save_status_text->color(), QColor(0xff6666));
    EXPECT_TRUE(f.app().PopSavePhoto_SaveCmd->isEnabled());
    EXPECT_TRUE(savedFiles(f.world().storage->documents()).isEmpty());
    // A failed save must skip everything that follows a good one: no gallery refresh here and no
    // rate prompt below.
    EXPECT_FALSE(f.world().log->take().join(" ").contains("refreshGallery"));
    EXPECT_EQ(rt::ModalWindow::topmost(&f.app()), nullptr);
}

// A full disk, seen by the real writer: the reason shows, nothing is left, and Save works once there is room.
TEST(Save, AFullDiskSaysSoAndTheSaveCommandStaysForARetry) {
    // Replaces just the write call and passes it through once full is cleared; the other file
    // calls keep their base behaviour. Returning -1 with errno set is how POSIX write reports an
    // error, and ENOSPC is where the text "No space left on device" comes from.
    struct FullDisk : rt::FileCalls {
        bool full = true;
        ssize_t write(int fd, const void* data, std::size_t size) override {
            if (!full) return FileCalls::write(fd, data, size);
            errno = ENOSPC;
            return -1;
        }
    } disk;
    OpenPhotoApp f;
    // The writer holds a plain pointer to disk. disk is declared before f, so it is destroyed
    // after the app that uses it.
    f.world().files->calls = &disk;
    f.tap("SaveButton");
    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(f.app().save_status_text->text(), " The photo could not be saved: No space left on device");
    EXPECT_EQ(f.app().save_status_text->color(), QColor(0xff6666));
    EXPECT_TRUE(f.app().PopSavePhoto_SaveCmd->isEnabled());
    const QString folder = f.world().storage->documents() + "/Lumivex";
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    disk.full = false;
    // Tapped without reopening the pop-up, which works because the failed attempt left the command
    // enabled.
    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(f.app().save_status_text->text(), " The photo has been saved successfully.");
    EXPECT_EQ(savedFiles(f.world().storage->documents()).size(), 1);
    EXPECT_FALSE(f.app().PopSavePhoto_SaveCmd->isEnabled());
}

TEST(Save, AnUnwritableFolderLeavesNoPartialFile) {
    OpenPhotoApp f;
    const QString documents = f.world().storage->documents();
    // Opening a QFile does not create missing folders, so the parent has to exist before the
    // blocker can be written.
    QDir().mkpath(documents);
    QFile blocker(documents + "/Lumivex");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    f.tap("SaveButton");
    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(f.app().save_status_text->text(), " The photo could not be saved: Cannot create the folder " +
                                                    documents + "/Lumivex: Not a directory.");
    // Files and folders are both listed: the blocker must be the sole entry, with nothing written
    // beside it.
    EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Lumivex"});
}

TEST(Save, AShortEncoderResultIsEncodedAgain) {
    for (int shortResults : {1, 2}) {
        OpenPhotoApp f;
        // The number of encoder results that come back short. One is recovered by encoding again;
        // with two the second attempt is short as well, and the save fails without leaving a file.
        f.world().encoder->shortResults = shortResults;
        f.tap("SaveButton");
        f.tap("PopSavePhoto_SaveCmd");
        const QStringList saved = savedFiles(f.world().storage->documents());
        if (shortResults == 1) {
            ASSERT_EQ(saved.size(), 1);
            EXPECT_EQ(QImage(f.world().storage->documents() + "/Lumivex/" + saved[0]).size(),
                      QSize(800, 600));
        } else {
            EXPECT_TRUE(saved.isEmpty());
            EXPECT_EQ(f.app().save_status_text->color(), QColor(0xff6666));
        }
    }
}

// The file shows the live blur: the edge of the photo's red corner is soft in the saved pixels.
TEST(Save, SavedPixelsShowTheBlur) {
    // Runs a whole save with or without the blur and returns the red value of one saved pixel just
    // by the corner's edge, so both cases are measured at the same place.
    auto redNearEdge = [](bool blurred) {
        OpenPhotoApp f;
        if (blurred) {
            f.select("EffectsList", 5);
            f.select("BlurFilter_ApplyList", 1);
            f.slide("BlurXSlider", 30);
            f.tap("PopBlurFilter_Done");
        }
        f.tap("SaveButton");
        f.tap("PopSavePhoto_SaveCmd");
        const QImage saved(f.world().storage->documents() + "/Lumivex/" + kSavedName);
        EXPECT_EQ(saved.size(), QSize(800, 600));
        // Live filters stay live after the save.
        EXPECT_EQ(f.app().MainSpriteBitmap->filters().size(), blurred ? 1u : 0u);
        return qRed(saved.pixel(392, 100));
    };
    EXPECT_GT(redNearEdge(false), 230);
    const int blurred = redNearEdge(true);
    // Together with the next check this asks for red that is clearly weakened but still above
    // half. A save that ignored the filter would stay above 230 as in the sharp case.
    EXPECT_LT(blurred, 220);
    EXPECT_GT(blurred, 128);
}

// Where an ERASE texture cleared the drawing, the file is white at every size, as the screen behind the
// preview is light, not black.
TEST(Save, ErasedPixelsAreWhiteAtEverySize) {
    // Full size and a reduced size are both tried, so the white backing has to survive scaling
    // too.
    for (const double slider : {100.0, 50.0}) {
        OpenPhotoApp f;
        f.select("EffectsList", 1);
        f.select("Texture_ApplyList", 1);
        f.select("PopTextureFilter_EffectsList", 1);
        f.select("PopTextureFilter_BlendMode", 5);
        f.tap("PopTextureFilter_Done");
        f.tap("SaveButton");
        f.slide("Slider_Resize", slider);
        f.tap("PopSavePhoto_SaveCmd");
        const QImage saved(f.world().storage->documents() + "/Lumivex/" + kSavedName);
        ASSERT_FALSE(saved.isNull()) << slider;
        const QRgb middle = saved.pixel(saved.width() / 2, saved.height() / 2);
        // JPEG has no alpha channel, so cleared pixels must be laid over some colour; black would
        // read near 0. The limit of 240 instead of 255 leaves room for compression loss.
        EXPECT_GT(qRed(middle), 240) << slider;
        EXPECT_GT(qBlue(middle), 240) << slider;
    }
}

} // namespace
