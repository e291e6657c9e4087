/*
 * Drives the way out of the app: the back key raises a question, and its answer leads either
 * straight to the exit or to an ad window that counts down first. Script cases feed lines to a
 * Drive over a temporary root and compare the printed text exactly, while others work on the host
 * or build the window from fakes. "print calls" shows what was logged since it last ran, so a case
 * runs it once beforehand to drop earlier calls. Script buttons count from 1 and buttons().at()
 * from 0, so "window button 1" and at(0) both mean Cancel.
 */
#include "Windows/ADSHTML.h"
#include "app/open_photo_app.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListChooser.h"
#include "runtime/ui/ModalWindow.h"
#include "support/driver/AppHost.h"
#include "support/driver/Drive.h"
#include "support/driver/Root.h"
#include "support/fakes/FakeServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using drive::Drive;

// A device whose first run is behind it, so the banner starts when the ad network is there.
struct Device {
    // The directory is deleted together with the Device, so declare the Device before the Drive
    // that uses it; locals are destroyed in reverse order.
    QTemporaryDir dir;
    Device() {
        // QFile creates a missing file but not its parent folder, so without this step the marker
        // could not be opened.
        QDir().mkpath(dir.path() + "/private");
        QFile marker(dir.path() + "/private/ads.txt");
        if (marker.open(QIODevice::WriteOnly)) marker.write("ok");
    }
    std::string args(bool banner, const std::string& stage = "540x960") const {
        return "--root " + dir.path().toStdString() + " --stage " + stage + (banner ? " --ads on" : "");
    }
};

// The geometry belongs to the default 540x960 stage and centres the window: 54 + 432 + 54 = 540
// across and 288 + 384 + 288 = 960 down. Another stage size needs another string.
const std::string kQuestion =
    "window ExitWin x=54 y=288 w=432 h=384 labels=[\"Do you want to exit Lumivex?\"] "
    "buttons=[\"Cancel\"=1, \"Exit\"=1]";
const std::string kExitAdWindow = "ADSHTML \"Thank you for using Lumivex\"";
// Order matters here: the old ad goes before the new one is shown, and the countdown of five
// ticks, 1000 ms apart, starts last.
const std::string kExitAdOpening =
    "ads.destroyAd() ads.showAd(rect, center, center) ads.addAdReceivedHandler() timer.start(1000, 5)";

struct AnswerRow {
    const char* name;
    bool banner;
    const char* answer;
    std::string expected; // print app, ads, windows, calls
};

class ExitQuestion : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(ExitQuestion, AnswerWithAndWithoutBanner) {
    const AnswerRow& row = GetParam();
    Device device;
    Drive d(device.args(row.banner));
    // Empties the call log of what starting up wrote, which would otherwise appear in the "calls"
    // part of the expected text.
    d.run("print calls");
    // The question looks the same whatever the banner does.
    EXPECT_EQ(d.output("back\nprint window\n"), kQuestion + "\n");
    EXPECT_EQ(d.output(std::string(row.answer) + "\nprint app\nprint ads\nprint windows\nprint calls\n"),
              row.expected);
    EXPECT_FALSE(d.failed());
}

// Without a banner, Exit ends the app at once. With one, the same answer leaves it running behind
// the ad window, and app.exit() is not yet among the calls.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExitQuestion,
    ::testing::Values(
        AnswerRow{"NoBannerStay", false, "window button 1",
                  "app running\nads banner=none listening=0\nwindows []\ncalls []\n"},
        AnswerRow{"NoBannerExit", false, "window button 2",
                  "app exited\nads banner=none listening=0\nwindows []\ncalls [app.exit()]\n"},
        AnswerRow{"BannerStay", true, "window button 1",
                  "app running\nads banner=smart listening=1\nwindows []\ncalls []\n"},
        // The banner's listener goes before the medium rectangle is asked for, or it would destroy it.
        AnswerRow{"BannerExit", true, "window button 2",
                  "app running\nads banner=rect listening=1\nwindows [" + kExitAdWindow +
                      "]\ncalls [ads.removeAdReceivedHandler() " + kExitAdOpening + "]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Effects-list entries that open one of the sixteen panels.
class ExitBackKeyPanel : public ::testing::TestWithParam<int> {};

TEST_P(ExitBackKeyPanel, RefusedWhileThePanelIsOpen) {
    fixtures::OpenPhotoApp app;
    app.select("EffectsList", GetParam());
    // Stops the case if the entry opened nothing, since the refusal checked below depends on an
    // open panel.
    ASSERT_TRUE(app.app().anyEffectPanelOpen());
    EXPECT_TRUE(app.host().pressBack());
    EXPECT_TRUE(app.host().waitIdle(10000));
    const auto windows = rt::ModalWindow::openWindows(app.host().stage());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->typeName().toStdString(), "MsgBox");
    EXPECT_EQ(windows[0]->mainText().toStdString(), "tap on Done or Undo to save effects");
    EXPECT_TRUE(app.app().anyEffectPanelOpen());
    EXPECT_FALSE(app.world().appExit->exited);
}

// Entry 15 is left out because it merges the layers instead of opening a panel.
INSTANTIATE_TEST_SUITE_P(Entries, ExitBackKeyPanel,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16));

TEST(ExitBackKey, AsksOnceThePanelIsDone) {
    fixtures::OpenPhotoApp app;
    app.select("EffectsList", 5);
    app.tap("PopBlurFilter_Done");
    EXPECT_TRUE(app.host().pressBack());
    const auto windows = rt::ModalWindow::openWindows(app.host().stage());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->typeName().toStdString(), "ExitWin");
    // Staying leaves the photo open.
    EXPECT_TRUE(windows[0]->buttons().at(0)->userTap());
    // Lets the closing finish before the open windows are looked up afresh; the list above was
    // taken before the tap.
    app.host().settle();
    EXPECT_TRUE(rt::ModalWindow::openWindows(app.host().stage()).empty());
    EXPECT_NE(app.app().MainSpriteBitmap, nullptr);
    EXPECT_FALSE(app.world().appExit->exited);
}

// A finger's tap in the middle of a compact list, which opens its chooser.
void tapMiddle(rt::List& list) {
    QWidget* area = list.viewport();
    // QRectF gives the true middle, while QRect::center() works on whole pixels: for 100x20 they
    // give (50, 10) and (49, 9).
    const QPointF at = QRectF(area->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt's buttons argument is the state after the event, so the release names the left button
        // as its cause but reports none held.
        QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns and takes no ownership, so an event on the stack is
        // enough and the press is handled before the release.
        QCoreApplication::sendEvent(area, &event);
    }
}

TEST(ExitBackKey, ClosesAListsChooserFirstAndNothingElse) {
    fixtures::OpenPhotoApp app;
    app.select("EffectsList", 5);
    // Picks an entry first, so that the later check for index 1 can tell a kept choice from a
    // changed one.
    app.select("BlurFilter_ApplyList", 1);
    auto* list = app.host().stage()->findChild<rt::List*>("BlurFilter_ApplyList");
    ASSERT_NE(list, nullptr);
    // Searches again on each call, because a closed chooser may be deleted as well as hidden and a
    // stored pointer could dangle. The check after the back key accepts both outcomes.
    const auto chooser = [&] { return app.host().stage()->window()->findChild<rt::ListChooser*>(); };
    tapMiddle(*list);
    ASSERT_NE(chooser(), nullptr);
    ASSERT_TRUE(chooser()->isVisible());

    EXPECT_TRUE(app.host().pressBack());
    app.host().settle();
    EXPECT_TRUE(chooser() == nullptr || !chooser()->isVisible());
    // The choice stays, the panel stays open, and the app's own back action (the refusal) did not run.
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_TRUE(app.app().anyEffectPanelOpen());
    EXPECT_TRUE(rt::ModalWindow::openWindows(app.host().stage()).empty());

    // With the chooser gone the back key is the app's again.
    EXPECT_TRUE(app.host().pressBack());
    const auto windows = rt::ModalWindow::openWindows(app.host().stage());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->typeName().toStdString(), "MsgBox");
}

// Each round prints the count, taps the disabled button to show that it does nothing, and then
// lets one second pass. The fifth tick turns "1" into an enabled "Exit".
TEST(ExitAdWindow, CountsDownFiveTicksThenExits) {
    Device device;
    Drive d(device.args(true, "1080x1920"));
    d.run("back\nwindow button 2");
    // rfind with position 0 can match at the very start only, so this is a prefix test that
    // ignores the labels and buttons after the geometry.
    EXPECT_EQ(d.run("print window").at(0).rfind("window ADSHTML x=0 y=0 w=1080 h=1920 ", 0), 0u) << d.last();
    ASSERT_NE(d.control("cmd_Exit"), nullptr);
    // Two fifths of the stage width: 1080 × 0.4 = 432.
    EXPECT_EQ(d.control("cmd_Exit")->widget()->width(), 432);

    for (const char* shown : {"5", "4", "3", "2", "1"}) {
        EXPECT_EQ(d.output("print cmd_Exit\ntap cmd_Exit\nprint app\ntick 1000\n"),
                  std::string("cmd_Exit kind=button enabled=0 visible=1 text=\"") + shown +
                      "\"\napp running\n");
    }
    // The timer has stopped: no count below zero shows later.
    EXPECT_EQ(d.output("print cmd_Exit\ntick 5000\nprint cmd_Exit\n"),
              "cmd_Exit kind=button enabled=1 visible=1 text=\"Exit\"\n"
              "cmd_Exit kind=button enabled=1 visible=1 text=\"Exit\"\n");

    // Drops the calls made while opening the ad, so the next list holds just those of the final
    // tap: listener off, ad destroyed, app ended.
    d.run("print calls");
    EXPECT_EQ(d.output("tap cmd_Exit\nprint app\nprint ads\nprint calls\n"),
              "app exited\nads banner=none listening=0\n"
              "calls [ads.removeAdReceivedHandler() ads.destroyAd() app.exit()]\n");
    EXPECT_FALSE(d.failed());
}

TEST(ExitAdWindow, ReceivedAdEmptiesTheTextAndStays) {
    Device device;
    Drive d(device.args(true));
    d.run("back\nwindow button 2");
    // Taller than a tenth of the stage: the banner's own listener, were it still attached, would destroy it.
    EXPECT_EQ(d.output("ad received 540x500\nprint ads\nprint windows\nprint app\n"),
              "ads banner=rect listening=1\nwindows [ADSHTML \"\"]\napp running\n");
}

// The random-gesture run starts the app again after it has left; the new app owns the back key.
TEST(Relaunch, AfterAnExitStartsAFreshAppOnTheSameRoot) {
    // Both runs share this root, so the two-byte marker written before the first start is still
    // there after the relaunch.
    Device device;
    Drive d(device.args(false));
    EXPECT_EQ(d.output("back\nwindow button 2\nprint app\nrelaunch\nprint app\nprint windows\n"
                       "print file private ads.txt\nback\nprint window\n"),
              "app exited\napp running\nwindows []\nfile ads.txt 2 \"ok\"\n" + kQuestion + "\n");
    EXPECT_FALSE(d.failed());
}

// The back key does not dismiss an open question but puts a second one on top. Each answer closes
// one window, so Cancel leaves one question behind, and that one can still exit.
TEST(ExitNested, SecondQuestionOverTheFirst) {
    Drive d;
    EXPECT_EQ(d.output("back\nback\nprint windows\nwindow button 1\nprint windows\nprint app\n"
                       "window button 2\nprint windows\nprint app\n"),
              "windows [ExitWin \"Do you want to exit Lumivex?\" ExitWin \"Do you want to exit Lumivex?\"]\n"
              "windows [ExitWin \"Do you want to exit Lumivex?\"]\napp running\n"
              "windows []\napp exited\n");
}

// Each window keeps its own count. After 2000 ms the first has three ticks left when the second
// opens at "5". Another 3000 ms finishes the first and leaves the second at two, so the tap hits a
// disabled button; 2000 ms later it exits.
TEST(ExitNested, BackDuringCountdownOpensASecondExitAdWindow) {
    Device device;
    Drive d(device.args(true));
    d.run("back\nwindow button 2\ntick 2000\nprint calls");
    EXPECT_EQ(d.output("back\nwindow button 2\nprint windows\nprint calls\nprint cmd_Exit\n"),
              "windows [" + kExitAdWindow + " " + kExitAdWindow + "]\ncalls [" + kExitAdOpening +
                  "]\ncmd_Exit kind=button enabled=0 visible=1 text=\"5\"\n");
    EXPECT_EQ(d.run("print window").at(0).rfind("window ADSHTML x=0 y=0 w=540 h=960 ", 0), 0u) << d.last();
    // The first window reads "Exit" beneath while the second still counts.
    EXPECT_EQ(d.output("tick 3000\ntap cmd_Exit\nprint app\ntick 2000\ntap cmd_Exit\nprint app\n"),
              "app running\napp exited\n");
}

// One closing result handed to the exit handler: the commit flag, the data that came with it, and
// whether the app must end.
struct CodeRow {
    const char* name;
    bool commit;
    QVariantList payload;
    bool exits;
};

class ExitAnswerCode : public ::testing::TestWithParam<CodeRow> {};

TEST_P(ExitAnswerCode, OnlyACommittedNinetyNineExits) {
    const CodeRow& row = GetParam();
    drive::Root root(QString(), drive::Root::defaultAssetSource());
    drive::AppHost host(drive::Options{}, root);
    // Clears the startup calls, so that the size checked below counts what ExitWin_Close logs and
    // nothing else.
    host.world().log->take();
    host.app().ExitWin_Close({row.commit, 0, row.payload});
    EXPECT_EQ(host.world().appExit->exited, row.exits);
    EXPECT_EQ(host.world().log->all().size(), row.exits ? 1 : 0);
}

// Each refusal differs from the accepted row in one respect: the flag, an empty list, a
// neighbouring number, text instead of a number, or the sign.
INSTANTIATE_TEST_SUITE_P(Codes, ExitAnswerCode,
                         ::testing::Values(CodeRow{"Committed99", true, {99}, true},
                                           CodeRow{"NotCommitted", false, {99}, false},
                                           CodeRow{"NoData", true, {}, false},
                                           CodeRow{"OtherCode", true, {98}, false},
                                           CodeRow{"NotANumber", true, {QStringLiteral("exit")}, false},
                                           CodeRow{"Negative", true, {-99}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An ad network whose medium rectangle cannot be shown.
class FailingAdNetwork : public fakes::FakeAdNetwork {
public:
    enum class Fault { Unavailable, Throws };
    // The log moves into the base class, and the inherited flag is set afterwards. Under Throws
    // the network still claims to be available, so the failure comes from showAd itself.
    FailingAdNetwork(fakes::CallLog::Ptr log, Fault fault) : FakeAdNetwork(std::move(log)) {
        available = fault != Fault::Unavailable;
    }
    // Throws under either fault; the two differ only in the flag set by the constructor.
    void showAd(rt::AdType, rt::AdHAlign, rt::AdVAlign) override { throw std::runtime_error("no ad"); }
};

class ExitAdSetUpFailure : public ::testing::TestWithParam<FailingAdNetwork::Fault> {};

// All checks follow the constructor directly with no tick in between, so the app must already have
// ended there. The exception must not escape the constructor either, or the case fails before its
// first check. Other calls may be logged, but app.exit() has to be the last.
TEST_P(ExitAdSetUpFailure, EndsTheAppAtOnceWithoutCountdown) {
    auto log = std::make_shared<fakes::CallLog>();
    QWidget stage;
    stage.resize(540, 960);
    FailingAdNetwork ads(log, GetParam());
    fakes::FakeClock clock;
    fakes::FakeTimers timers(clock, log);
    fakes::FakeAppExit appExit(log);
    auto* window = new ADSHTML(&stage, ads, timers, appExit);
    EXPECT_TRUE(appExit.exited);
    EXPECT_EQ(ads.banner().toStdString(), "none");
    EXPECT_FALSE(ads.isListening());
    EXPECT_EQ(timers.runningCount(), 0);
    EXPECT_EQ(window->myTimer, nullptr);
    EXPECT_EQ(log->all().last().toStdString(), "app.exit()");
}

INSTANTIATE_TEST_SUITE_P(Faults, ExitAdSetUpFailure,
                         ::testing::Values(FailingAdNetwork::Fault::Unavailable,
                                           FailingAdNetwork::Fault::Throws));

} // namespace
