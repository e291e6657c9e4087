/*
 * Drives the About window through scripts: entry 19 of EffectsList opens it, FontsizeList changes
 * the font size at once, and the window's buttons keep or drop that change. Device owns the
 * storage root and the photo, so a second Drive built from the same args finds what the first one
 * left in Font.dat. A photo has to be open before the entry works, hence the shared opening script
 * that most tests prepend. The last suite checks the window's geometry against stage size and ads.
 */
#include "support/driver/Drive.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

using drive::Drive;

// A storage root that outlives one run, so a second Drive on it is a relaunch, and a photo to open.
struct Device {
    // Passed as --root; the photo has its own folder, so the app's storage starts out empty.
    QTemporaryDir dir;
    QTemporaryDir photos;
    std::string photo;

    Device() {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        photo = (photos.path() + "/photo.png").toStdString();
        image.save(QString::fromStdString(photo));
    }
    // Extra options go after the root, separated by one space; with none given, no trailing space
    // is left.
    std::string args(const std::string& more = {}) const {
        return "--root " + dir.path().toStdString() + (more.empty() ? "" : " " + more);
    }
    QString privatePath(const QString& name) const { return dir.path() + "/private/" + name; }
    // Creates the private folder first, because QFile does not create parent folders. The ASSERT
    // only leaves this helper, so a calling test would carry on after a failed open.
    void writePrivate(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(dir.path() + "/private");
        QFile file(privatePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Ends in a newline, so callers can append further commands directly.
    std::string openPhotoAndAbout() const {
        return "tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick " + photo +
               "\nwait\nselect EffectsList 19\n";
    }
};

// The FontsizeList item of a size, as the window offers them.
std::string pickSize(int size) {
    // The position in this table is the list index: size 30 gives "select FontsizeList 9" and size
    // 40 gives index 12. It has to keep the order of the window's own list.
    static const int kOffered[] = {12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36, 40, 44, 48};
    for (int i = 0; i < static_cast<int>(std::size(kOffered)); ++i)
        if (kOffered[i] == size) return "select FontsizeList " + std::to_string(i) + "\n";
    // A size outside the table fails the test without stopping it, and the empty result adds no
    // command to the script.
    ADD_FAILURE() << "size " << size << " not offered";
    return {};
}

// The index is back at -1 after the refusal, so no entry stays selected.
TEST(AboutScenario, RefusedWithoutPhoto) {
    Drive d;
    EXPECT_EQ(d.output("select EffectsList 19\nprint status\nprint windows\nprint EffectsList\n"),
              "status \"Tap on Open to import the photo\" #ff6666\n"
              "windows []\n"
              "EffectsList kind=list enabled=1 visible=1 index=-1\n");
}

TEST(AboutScenario, OpensFromEffectsListKeepingTheStatusText) {
    Device device;
    Drive d(device.args());
    const std::string script = device.openPhotoAndAbout();
    // Runs the script only up to the About selection, so the status can be read with the photo
    // open and the window still closed.
    d.run(script.substr(0, script.find("select EffectsList")));
    const std::string before = d.run("print status").at(0);
    EXPECT_EQ(d.output("select EffectsList 19\nprint windows\nprint EffectsList\n"),
              "windows [About \"Lumivex Pro\"]\n"
              "EffectsList kind=list enabled=1 visible=1 index=-1\n");
    EXPECT_EQ(d.run("print status").at(0), before);
    const std::string window = d.run("print window").at(0);
    // Compares the line from its buttons onward; the window button commands below count from 1 in
    // this order, Undo then OK.
    EXPECT_EQ(window.substr(window.find(" buttons=")), " buttons=[\"Undo\"=1, \"OK\"=1]");
    EXPECT_FALSE(d.failed());
}

// The size applies as soon as it is picked, while the file appears only on OK. The inner scope
// ends the first run before the relaunch reads the same root.
TEST(AboutScenario, OkStoresTheSizeAndARelaunchKeepsIt) {
    Device device;
    {
        Drive d(device.args());
        d.run(device.openPhotoAndAbout() + pickSize(30));
        EXPECT_EQ(d.last(), "");
        EXPECT_EQ(d.output("print fontsize\nprint file private Font.dat\n"),
                  "fontsize 30\nfile Font.dat missing\n");
        // The 25 is the byte count of the record: 5 for the opening tag, 14 for the size tag and 6
        // for the closing tag.
        EXPECT_EQ(d.output("window button 2\nprint windows\nprint fontsize\nprint file private Font.dat\n"),
                  "windows []\nfontsize 30\nfile Font.dat 25 \"<row><fontsize==30></row>\"\n");
        EXPECT_FALSE(d.failed());
    }
    Drive relaunched(device.args());
    EXPECT_EQ(relaunched.output("print fontsize\n"), "fontsize 30\n");
}

// Of two stored rows the first one counts, so the run starts at 44. After OK the file is exactly
// 25 bytes, which shows that no tail of the longer text survives the write.
TEST(AboutScenario, OkReplacesALongerStoredFileWhole) {
    Device device;
    device.writePrivate("Font.dat", "<row><fontsize==44></row><row><fontsize==12></row> trailing text");
    Drive d(device.args());
    EXPECT_EQ(d.output("print fontsize\n"), "fontsize 44\n");
    d.run(device.openPhotoAndAbout() + pickSize(18) + "window button 2");
    EXPECT_EQ(d.output("print file private Font.dat\nprint fontsize\n"),
              "file Font.dat 25 \"<row><fontsize==18></row>\"\nfontsize 18\n");
}

// Starts from a stored 24, so restoring it can't be mistaken for falling back to the default of
// 16.
TEST(AboutScenario, UndoPutsBackTheSizeAndLeavesTheFile) {
    Device device;
    device.writePrivate("Font.dat", "<row><fontsize==24></row>");
    Drive d(device.args());
    d.run(device.openPhotoAndAbout() + pickSize(40));
    EXPECT_EQ(d.output("print fontsize\n"), "fontsize 40\n");
    EXPECT_EQ(d.output("window button 1\nprint windows\nprint fontsize\nprint file private Font.dat\n"),
              "windows []\nfontsize 24\nfile Font.dat 25 \"<row><fontsize==24></row>\"\n");
}

TEST(AboutScenario, OkWithoutChoiceWritesNothing) {
    Device device;
    Drive d(device.args());
    d.run(device.openPhotoAndAbout() + "window button 2");
    EXPECT_EQ(d.output("print windows\nprint fontsize\nprint file private Font.dat\n"),
              "windows []\nfontsize 16\nfile Font.dat missing\n");
}

// The folder blocks the write, yet the window closes and 30 holds for this run. Nothing was
// stored, so the relaunch is back at 16.
TEST(AboutScenario, StoreFailureIsReportedAndTheSizeStillApplies) {
    Device device;
    QDir().mkpath(device.privatePath("Font.dat")); // a folder where the file should go
    {
        Drive d(device.args());
        d.run(device.openPhotoAndAbout() + pickSize(30) + "window button 2");
        EXPECT_EQ(d.output("print windows\nprint fontsize\nprint status\n"),
                  "windows []\nfontsize 30\nstatus \"Font size could not be saved.\" #ff6666\n");
    }
    Drive relaunched(device.args());
    EXPECT_EQ(relaunched.output("print fontsize\n"), "fontsize 16\n");
}

// One launch setup and the geometry expected from it; adsScript runs before the photo is opened.
struct HeightRow {
    const char* name;
    const char* stage;
    bool secondLaunchWithAds;
    const char* adsScript;
    const char* geometry;
};

class AboutHeight : public ::testing::TestWithParam<HeightRow> {};

TEST_P(AboutHeight, TopLeftStageWideAndShortWhileABannerIsAsked) {
    const HeightRow& row = GetParam();
    Device device;
    const std::string args = device.args(std::string("--stage ") + row.stage + " --ads on");
    // This Drive lives only for the if statement, so it has ended before the measured run starts
    // on the same root.
    if (row.secondLaunchWithAds) Drive first(args); // the first launch shows no ads
    Drive d(args);
    d.run(std::string(row.adsScript) + device.openPhotoAndAbout());
    const std::string window = d.run("print window").at(0);
    // Cuts the line before its labels, leaving the window's name, position and size.
    EXPECT_EQ(window.substr(0, window.find(" labels=")), std::string("window About ") + row.geometry);
}

// With a banner the window loses a tenth of the stage height: 960 - 96 = 864, and 1920 - 192 =
// 1728. Two received ads of 200 each on a 960 stage bring back the full height.
INSTANTIATE_TEST_SUITE_P(
    Rows, AboutHeight,
    ::testing::Values(HeightRow{"noBanner", "540x960", false, "", "x=0 y=0 w=540 h=960"},
                      HeightRow{"banner", "540x960", true, "", "x=0 y=0 w=540 h=864"},
                      HeightRow{"bannerLargeStage", "1080x1920", true, "", "x=0 y=0 w=1080 h=1728"},
                      HeightRow{"bothBannersTooTall", "540x960", true,
                                "ad received 540x200\nad received 540x200\n", "x=0 y=0 w=540 h=960"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
