/*
 * Starts the app through Drive under chosen stages, densities, stored files and ad settings, and
 * compares the printed state with worked values. Device keeps one storage root across several
 * Drives, which is how a relaunch is played: what the first run leaves in private storage decides
 * what the second one does. Files that a start should read must therefore be written before the
 * Drive is constructed. The tables put their rows on both sides of each limit they test, so moving
 * a limit by one makes a row fail.
 */
#include "runtime/ui/Style.h"
#include "support/driver/Drive.h"
#include "support/driver/Format.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using drive::Drive;

std::string state(Drive& d, const std::string& name) {
    return d.run("print state " + name).at(0);
}

// Builds the whole reply line, name included, so a reply about another variable cannot pass by
// having the same value.
std::string expectState(const std::string& name, const std::string& value) {
    return "state " + name + " " + value;
}

// A storage root that outlives one run, so a second Drive on it is a relaunch.
struct Device {
    // The folder is deleted with this object, so a Device has to be declared before the Drives
    // that run on it.
    QTemporaryDir dir;
    std::string args(const std::string& more = {}) const {
        return "--root " + dir.path().toStdString() + (more.empty() ? "" : " " + more);
    }
    // Call this before starting a Drive on the device, since stored files are read at start. A
    // failed assertion returns from this helper alone; the calling test goes on.
    void writePrivate(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(dir.path() + "/private");
        QFile file(dir.path() + "/private/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST(Startup, IdleMainScreen) {
    Drive d;
    // One batch of commands against one text, so the order of the replies is checked along with
    // their values.
    EXPECT_EQ(d.output("print status\n"
                       "print state isClose\n"
                       "print state main_img_width\n"
                       "print field MainSprite\n"
                       "print field EditdisplayBitmap\n"
                       "print filters EditdisplayBitmap_myFilters\n"
                       "print filters Import_Large_myFilters\n"
                       "print ads\n"
                       "print windows\n"
                       "print app\n"),
              "status \"Lumivex Pro\" #666666\n"
              "state isClose 0\n"
              "state main_img_width 0\n"
              "field MainSprite null\n"
              "field EditdisplayBitmap null\n"
              "filters EditdisplayBitmap_myFilters []\n"
              "filters Import_Large_myFilters []\n"
              "ads banner=none listening=0\n"
              "windows []\n"
              "app running\n");
    EXPECT_FALSE(d.failed());
}

struct SizesRow {
    const char* stage;
    int padding, spinner, appWidth, adsHeight, popHeight;
};

class StartupSizes : public ::testing::TestWithParam<SizesRow> {};

TEST_P(StartupSizes, ComputedFromTheStage) {
    const SizesRow& row = GetParam();
    Drive d(std::string("--stage ") + row.stage);
    EXPECT_EQ(state(d, "paddingSize"), expectState("paddingSize", std::to_string(row.padding)));
    EXPECT_EQ(state(d, "SpinnerMaxSize"), expectState("SpinnerMaxSize", std::to_string(row.spinner)));
    EXPECT_EQ(state(d, "App_width"), expectState("App_width", std::to_string(row.appWidth)));
    EXPECT_EQ(state(d, "AdsHeight"), expectState("AdsHeight", std::to_string(row.adsHeight)));
    EXPECT_EQ(state(d, "PopHeight"), expectState("PopHeight", std::to_string(row.popHeight)));
}

// The rows fit these sums: padding is a hundredth of the stage height, the spinner an eleventh but
// at least 70, and the pop-up height twice the spinner plus AdsHeight plus 30. For 540x960 that is
// 9, 87 and 174 + 35 + 30 = 239. The heights 769, 770 and 781 surround the point where the minimum
// of 70 stops applying.
INSTANTIATE_TEST_SUITE_P(Stages, StartupSizes,
                         ::testing::Values(SizesRow{"540x960", 9, 87, 540, 35, 239},
                                           SizesRow{"1080x1920", 19, 174, 1080, 35, 413},
                                           SizesRow{"480x600", 6, 70, 480, 35, 205}, // 54 raised to 70
                                           SizesRow{"480x769", 7, 70, 480, 35, 205},
                                           SizesRow{"480x770", 7, 70, 480, 35, 205},
                                           SizesRow{"480x781", 7, 71, 480, 35, 207}));

// The toolkit's own size, which stays when no stored size and no automatic rule applies.
int defaultFontSize() {
    return rt::kDefaultFontSize;
}

struct FontRow {
    const char* name;
    std::optional<QByteArray> fontDat; // absent: no file
    const char* device;
    int expected; // 0: the toolkit's default
};

class StartupFontSize : public ::testing::TestWithParam<FontRow> {};

TEST_P(StartupFontSize, StoredSizeOrAutomatic) {
    const FontRow& row = GetParam();
    Device device;
    // Written before the Drive below, whose start reads it.
    if (row.fontDat) device.writePrivate("Font.dat", *row.fontDat);
    Drive d(device.args(row.device));
    const int expected = row.expected ? row.expected : defaultFontSize();
    EXPECT_EQ(d.run("print fontsize").at(0), "fontsize " + std::to_string(expected));
    // Reading never rewrites or removes the stored file.
    if (row.fontDat) {
        // The reply holds the byte count and the quoted content, so even a rejected file must
        // still be there unchanged.
        EXPECT_EQ(d.run("print file private Font.dat").at(0),
                  "file Font.dat " + std::to_string(row.fontDat->size()) + " " +
                      drive::quoteText(row.fontDat->toStdString()));
    }
}

// A valid size text without the enclosing row, which must not be accepted.
const QByteArray kNoRow = "fontsize==30";

// Sizes from 10 to 64 are accepted and fractions are cut, so 24.7 gives 24. Anything else counts
// as nothing stored, and the device then decides: 32 at 1080x1920 with 320 dpi, the default at
// 540x960. The row has to stand on one line to be recognised.
INSTANTIATE_TEST_SUITE_P(
    Forms, StartupFontSize,
    ::testing::Values(
        FontRow{"Stored30", QByteArray("<row><fontsize==30></row>"), "--stage 540x960", 30},
        FontRow{"Stored10", QByteArray("<row><fontsize==10></row>"), "--stage 540x960", 10},
        FontRow{"Fraction", QByteArray("<row><fontsize==24.7></row>"), "--stage 540x960", 24},
        FontRow{"Stored64", QByteArray("<row><fontsize==64></row>"), "--stage 540x960", 64},
        FontRow{"Stored9Ignored", QByteArray("<row><fontsize==9></row>"), "--stage 1080x1920 --dpi 320", 32},
        FontRow{"TooLargeIgnored", QByteArray("<row><fontsize==65></row>"), "--stage 1080x1920 --dpi 320",
                32},
        FontRow{"HugeIgnored", QByteArray("<row><fontsize==99999999999></row>"), "--stage 540x960", 0},
        FontRow{"NegativeIgnored", QByteArray("<row><fontsize==-30></row>"), "--stage 540x960", 0},
        FontRow{"Missing", std::nullopt, "--stage 1080x1920 --dpi 320", 32},
        FontRow{"Empty", QByteArray(""), "--stage 1080x1920 --dpi 320", 32},
        FontRow{"Garbled", QByteArray("\xff\xfe<row><font", 12), "--stage 1080x1920 --dpi 320", 32},
        FontRow{"NotANumber", QByteArray("<row><fontsize==big></row>"), "--stage 540x960", 0},
        FontRow{"NoRow", kNoRow, "--stage 540x960", 0},
        FontRow{"RowOnTwoLines", QByteArray("<row><fontsize==30>\n</row>"), "--stage 540x960", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct AutoRow {
    const char* device;
    int expected; // 0: the toolkit's default
};

class StartupAutomaticFontSize : public ::testing::TestWithParam<AutoRow> {};

TEST_P(StartupAutomaticFontSize, LastHoldingTestWins) {
    Drive d(GetParam().device);
    const int expected = GetParam().expected ? GetParam().expected : defaultFontSize();
    EXPECT_EQ(d.run("print fontsize").at(0), "fontsize " + std::to_string(expected));
}

// A longer side over 1000 gives 22, over 1800 gives 32 and over 2000 gives 38; a density over 380
// gives 38 whatever the stage. The first row meets several of these: its height of 1920 alone
// would give 32, but 420 dpi raises it to 38.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupAutomaticFontSize,
    ::testing::Values(AutoRow{"--stage 1080x1920 --dpi 420", 38}, AutoRow{"--stage 1000x1000 --dpi 320", 0},
                      AutoRow{"--stage 1001x900 --dpi 240", 22}, AutoRow{"--stage 900x1001 --dpi 240", 22},
                      AutoRow{"--stage 1080x1801 --dpi 240", 32}, AutoRow{"--stage 1080x1800 --dpi 240", 22},
                      AutoRow{"--stage 2001x1200 --dpi 240", 38}, AutoRow{"--stage 540x960 --dpi 380", 0},
                      AutoRow{"--stage 540x960 --dpi 381", 38}));

struct AdsRow {
    const char* stage;
    int adsHeight, popHeight; // with the banner, from the second run on
};

class StartupAdsRelaunch : public ::testing::TestWithParam<AdsRow> {};

TEST_P(StartupAdsRelaunch, FirstRunWritesMarkerAndSecondRunShowsBanner) {
    Device device;
    const std::string args = device.args(std::string("--ads on --stage ") + GetParam().stage);
    {
        // The inner block ends this Drive before the second one starts on the same storage. The
        // first run shows no banner and leaves the marker ads.txt, which is what turns ads on at
        // the next start.
        Drive first(args);
        EXPECT_EQ(first.output("print ads\nprint state isAdsOpen\nprint state AdsHeight\n"
                               "print file private ads.txt\n"),
                  "ads banner=none listening=0\nstate isAdsOpen 0\nstate AdsHeight 35\n"
                  "file ads.txt 2 \"ok\"\n");
    }
    Drive second(args);
    const std::string calls = second.run("print calls").at(0);
    // The closing bracket pins these as the last two calls: the handler is added before the banner
    // is shown, and nothing follows.
    EXPECT_NE(calls.find("ads.addAdReceivedHandler() ads.showAd(smart, center, bottom)]"), std::string::npos)
        << calls;
    // Searching backwards from position 0 can match only at the start, so this demands that
    // starting the ads is the first call of all.
    EXPECT_EQ(calls.rfind("calls [ads.start(", 0), 0u) << calls;
    EXPECT_EQ(second.output("print ads\nprint state isAdsOpen\nprint state AdsType\n"
                            "print state AdsHeight\nprint state PopHeight\n"),
              "ads banner=smart listening=1\nstate isAdsOpen 1\nstate AdsType 1\nstate AdsHeight " +
                  std::to_string(GetParam().adsHeight) + "\nstate PopHeight " +
                  std::to_string(GetParam().popHeight) + "\n");
}

// The banner takes a tenth of the stage height in place of the 35 used without ads, and the pop-up
// grows with it: for 1080x1920 that is 2 * 174 + 192 + 30 = 570.
INSTANTIATE_TEST_SUITE_P(Stages, StartupAdsRelaunch,
                         ::testing::Values(AdsRow{"1080x1920", 192, 570}, AdsRow{"540x960", 96, 300},
                                           AdsRow{"480x600", 60, 230}));

TEST(StartupAds, NetworkUnavailableKeepsTheAppAdFree) {
    Device device;
    { Drive first(device.args("--ads off")); }
    Drive second(device.args("--ads off"));
    // The marker from the first run is present, so it is the unavailable network that keeps the
    // banner away, and the layout keeps its ad-free height.
    EXPECT_EQ(second.output("print ads\nprint state isAdsOpen\nprint state AdsHeight\nprint files private\n"),
              "ads banner=none listening=0\nstate isAdsOpen 0\nstate AdsHeight 35\n"
              "files private [ads.txt 2]\n");
}

struct AdRow {
    const char* name;
    const char* received; // the ad-received commands, one a line
    const char* ads;
    int isAdsOpen, adsType;
};

class StartupReceivedAd : public ::testing::TestWithParam<AdRow> {};

TEST_P(StartupReceivedAd, TallAdsFallBackOnce) {
    Device device;
    { Drive first(device.args("--stage 1080x1920 --ads on")); }
    // The second run on this device; the first one only wrote the marker, and without it there
    // would be no banner to receive an ad for.
    Drive d(device.args("--stage 1080x1920 --ads on"));
    d.run(GetParam().received);
    EXPECT_EQ(d.output("print ads\nprint state isAdsOpen\nprint state AdsType\nprint state AdsHeight\n"),
              std::string(GetParam().ads) + "\nstate isAdsOpen " + std::to_string(GetParam().isAdsOpen) +
                  "\nstate AdsType " + std::to_string(GetParam().adsType) + "\nstate AdsHeight 192\n");
}

// The limit is a tenth of the 1920 stage height: 192 still fits and 193 does not. The first ad
// that is too tall switches from the smart to the standard banner, and a second one removes the
// banner for good while the handler stays registered. AdsHeight remains 192 throughout.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StartupReceivedAd,
    ::testing::Values(AdRow{"NoSize", "ad received", "ads banner=smart listening=1", 1, 1},
                      AdRow{"FitsAtTenPercent", "ad received 1080x192", "ads banner=smart listening=1", 1, 1},
                      AdRow{"TooTall", "ad received 1080x193", "ads banner=standard listening=1", 1, 0},
                      AdRow{"FallbackTooTall", "ad received 1080x193\nad received 1080x400",
                            "ads banner=none listening=1", 0, 0},
                      AdRow{"FallbackFits", "ad received 1080x193\nad received 320x50",
                            "ads banner=standard listening=1", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenRow {
    const char* stage;
    bool message;
};

class StartupMinimumScreen : public ::testing::TestWithParam<ScreenRow> {};

TEST_P(StartupMinimumScreen, MessageBelowThresholds) {
    Drive d(std::string("--stage ") + GetParam().stage);
    // The text reaches a message window one frame after it opens, so without this frame the window
    // would be listed with no text.
    d.run("frame");
    EXPECT_EQ(d.run("print windows").at(0),
              GetParam().message
                  ? "windows [MsgBox \"Application Requirements Screen Minimum Size 480x800 Pixels\"]"
                  : "windows []");
    EXPECT_EQ(d.run("print status").at(0), "status \"Lumivex Pro\" #666666");
}

// The limits in force are 450 wide and 750 high, lower than the 480x800 the message names: 450x750
// passes, while 449 or 749 brings the message up.
INSTANTIATE_TEST_SUITE_P(Stages, StartupMinimumScreen,
                         ::testing::Values(ScreenRow{"480x800", false}, ScreenRow{"450x750", false},
                                           ScreenRow{"449x800", true}, ScreenRow{"480x749", true}));

struct DensityRow {
    int dpi;
    const char* resolution;
    int folder; // assets/N/
};

class StartupDensityFolder : public ::testing::TestWithParam<DensityRow> {};

// Each density folder holds icons of its own size, so the picture shown tells which folder it came from.
TEST_P(StartupDensityFolder, ButtonIconsComeFromTheMatchingFolder) {
    const DensityRow& row = GetParam();
    Device device;
    // All four folders are filled, with icons of 10, 20, 30 and 40 pixels, so a wrong choice shows
    // as a wrong path and size and not as a missing picture.
    for (const int folder : {100, 200, 300, 400}) {
        const QString dir = device.dir.path() + "/install/assets/" + QString::number(folder);
        QDir().mkpath(dir);
        QImage icon(folder / 10, folder / 10, QImage::Format_ARGB32);
        icon.fill(Qt::darkGray);
        ASSERT_TRUE(icon.save(dir + "/open.png"));
        ASSERT_TRUE(icon.save(dir + "/save.png"));
    }
    Drive d(device.args("--dpi " + std::to_string(row.dpi) + " --resolution " + row.resolution));
    const std::string folder = "assets/" + std::to_string(row.folder) + "/";
    const std::string size = std::to_string(row.folder / 10) + "x" + std::to_string(row.folder / 10);
    EXPECT_EQ(d.run("print icon SeleButton").at(0), "icon SeleButton \"" + folder + "open.png\" " + size);
    EXPECT_EQ(d.run("print icon SaveButton").at(0), "icon SaveButton \"" + folder + "save.png\" " + size);
}

// Density picks the folder first: below 200 dpi 100, from 200 200, from 280 300, from 380 400. A
// large resolution then raises it: a side over 1000 in the lowest band, over 2000 in the 280 band.
// In the 200 band a side over 1500 gives 300 and over 2500 gives 400, so 1600x2501 at 200 dpi
// skips a folder.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupDensityFolder,
    ::testing::Values(DensityRow{199, "1000x1000", 100}, DensityRow{199, "1001x800", 200},
                      DensityRow{199, "800x1001", 200}, DensityRow{200, "1500x1500", 200},
                      DensityRow{200, "1080x1501", 300}, DensityRow{200, "2500x1600", 300},
                      DensityRow{200, "1600x2501", 400}, DensityRow{279, "2501x1000", 400},
                      DensityRow{280, "2000x2000", 300}, DensityRow{379, "1440x2001", 400},
                      DensityRow{380, "320x480", 400}));

} // namespace
