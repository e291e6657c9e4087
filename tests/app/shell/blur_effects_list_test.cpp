/*
 * Checks what choosing an EffectsList entry does, first with no photo and then with one opened
 * through the file browser. Without a photo the tested entries leave the alert status and open
 * nothing; with one, the panel entries show their panel and title, while the share and store
 * entries make outside calls and leave the status alone. In each case the list's index ends at -1.
 */
#include "app/photo_open_fixtures.h"
#include "support/driver/Drive.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

using drive::Drive;

// The caller owns the folder and declares it before its Drive, so the photo's file outlasts the
// run. The closing wait lets loading finish, because selections made earlier would come before the
// photo is shown.
std::string openPhoto(Drive& d, QTemporaryDir& dir) {
    const QString path =
        fixtures::writeFile(dir.path(), "p.jpg", fixtures::jpegOf(fixtures::cornerPicture(400, 300)));
    return d.output("tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + path.toStdString() +
                    "\nwait\n");
}

// The parameter is the index of the entry in EffectsList.
class EffectsListWithoutPhoto : public testing::TestWithParam<int> {};

// Every entry, About and the share entry included, is refused until a photo is open.
TEST_P(EffectsListWithoutPhoto, RefusesEveryEntry) {
    Drive d;
    // Calls are also printed before the selection, outside the output compared below.
    d.run("print calls\nselect EffectsList " + std::to_string(GetParam()));
    EXPECT_EQ(d.output("print status\nprint windows\nprint calls\n"),
              "status \"Tap on Open to import the photo\" #ff6666\nwindows []\ncalls []\n");
    EXPECT_EQ(drive::valueOf(d.run("print EffectsList").at(0), "index"), "-1");
    // Entry 5 is the one that would open this panel, so the check matters most for that row.
    EXPECT_EQ(drive::valueOf(d.run("print PopBlurFilter").at(0), "open"), "0");
}

// A sample of entries, among them blur (5), import (14), share (17), store (18) and About (19).
INSTANTIATE_TEST_SUITE_P(Entries, EffectsListWithoutPhoto, testing::Values(0, 5, 14, 15, 17, 18, 19));

// Ties an entry's index to the control name of its panel and the title it puts in the status.
struct PanelRow {
    int entry;
    const char* panel;
    const char* title;
};

class EffectsListOpens : public testing::TestWithParam<PanelRow> {};

TEST_P(EffectsListOpens, ShowsThePanelWithItsTitle) {
    const PanelRow& row = GetParam();
    QTemporaryDir dir;
    Drive d;
    openPhoto(d, dir);
    d.run("select EffectsList " + std::to_string(row.entry));
    // The title comes in the normal tone #666666, unlike the refusals, which use #ff6666.
    EXPECT_EQ(d.run("print status").at(0), std::string("status \"") + row.title + "\" #666666");
    EXPECT_EQ(drive::valueOf(d.run(std::string("print ") + row.panel).at(0), "open"), "1");
    EXPECT_EQ(drive::valueOf(d.run("print EffectsList").at(0), "index"), "-1");
    // Opening one panel closes none: the blur panel opens beside it.
    if (row.entry != 5) {
        // Row 5 is left out because it would only reselect the blur panel under test.
        d.run("select EffectsList 5");
        EXPECT_EQ(drive::valueOf(d.run(std::string("print ") + row.panel).at(0), "open"), "1");
    }
}

// Entries 17 to 19 have no row because they open no panel: 17 and 18 make calls, and 19 opens the
// About window.
INSTANTIATE_TEST_SUITE_P(
    Panels, EffectsListOpens,
    testing::Values(PanelRow{1, "PopTextureFilter", "Textures"}, PanelRow{2, "PopBevelFilter", "Bevel"},
                    PanelRow{3, "PopDropShadowFilter", "Shadow"}, PanelRow{4, "GlowEasyFilter", "Stroke"},
                    PanelRow{5, "PopBlurFilter", "Blur"},
                    PanelRow{6, "PopColorMatrixFilter", "Color Adjustments"},
                    PanelRow{7, "PopConvolutionFilter", "Filters"},
                    PanelRow{8, "PopGradientBevelFilter", "Gradient"}, PanelRow{9, "PopGlowFilter", "Glow"},
                    PanelRow{10, "PopDisplacementMapFilter", "Distort"},
                    PanelRow{11, "PopVFX", "VFX Effects"}, PanelRow{14, "PopImport", "Import Photo"},
                    PanelRow{16, "PopHDR", "HDR Effects"}));

// The status still reads "Lumivex", the text left by opening the photo, after both entries have
// run.
TEST(EffectsList, ShareAndStoreEntriesKeepTheStatusTextInTheNormalTone) {
    QTemporaryDir dir;
    Drive d;
    openPhoto(d, dir);
    d.run("print calls");
    d.run("select EffectsList 17");
    const std::string shared = d.run("print calls").at(0);
    // Only fragments of the call are matched, so the rest of its text may change; the whole line
    // is printed on failure.
    EXPECT_NE(shared.find("#Lumivex is a powerful photo editor app to try! "), std::string::npos) << shared;
    EXPECT_NE(shared.find("\"Share:\""), std::string::npos) << shared;
    d.run("select EffectsList 18");
    const std::string store = d.run("print calls").at(0);
    // Matches the store address up to its id, leaving the id itself open.
    EXPECT_NE(store.find("market://details?id="), std::string::npos) << store;
    EXPECT_EQ(d.run("print status").at(0), "status \"Lumivex\" #666666");
    EXPECT_EQ(drive::valueOf(d.run("print EffectsList").at(0), "index"), "-1");
}

} // namespace
