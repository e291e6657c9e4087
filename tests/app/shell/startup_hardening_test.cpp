#include "Skins/AppSkin.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Style.h"
#include "runtime/ui/TapImage.h"
#include "shell/Lumivex.h"
#include "shell/PhotoRow.h"
#include "support/fakes/FakeServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A fake world and the app on it, started as a launch would start it.
struct App {
    explicit App(const fakes::FakeOptions& options = {}, std::function<void(fakes::FakeWorld&)> before = {})
        : world(options) {
        rt::setGlobalFontSize(rt::kDefaultFontSize);
        if (before) before(world);
        app = std::make_unique<Lumivex>(world.takeServices());
        app->resize(options.stage);
        app->show();
        // Font changes reach the widgets through posted events.
        QCoreApplication::sendPostedEvents();
    }

    QString privateFile(const QString& name) const { return world.storage->privateStorage() + "/" + name; }
    std::vector<rt::ModalWindow*> windows() const { return rt::ModalWindow::openWindows(app.get()); }

    fakes::FakeWorld world;
    std::unique_ptr<Lumivex> app;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct FontDatCase {
    const char* name;
    std::optional<QByteArray> content;
    int expected;
};

class FontDatAtStart : public ::testing::TestWithParam<FontDatCase> {};

TEST_P(FontDatAtStart, AppliesOnlyAUsableStoredSize) {
    const FontDatCase& c = GetParam();
    fakes::FakeOptions options;
    options.stage = {1080, 1920};
    options.dpi = 320;
    App a(options, [&](fakes::FakeWorld& w) {
        if (c.content) writeFile(w.storage->privateStorage() + "/Font.dat", *c.content);
    });
    EXPECT_EQ(rt::globalFontSize(), c.expected);
    // The size reaches the controls, inside the skin's scroller too.
    EXPECT_EQ(a.app->status_text->font().pixelSize(), c.expected);
    EXPECT_EQ(a.app->status_text->text(), "Lumivex Pro");
}

// 1080 x 1920 at 320 dpi gives 32 by the automatic rule.
INSTANTIATE_TEST_SUITE_P(
    Forms, FontDatAtStart,
    ::testing::Values(FontDatCase{"valid", QByteArray("<row><fontsize==30></row>"), 30},
                      FontDatCase{"lowest", QByteArray("<row><fontsize==10></row>"), 10},
                      FontDatCase{"highest", QByteArray("<row><fontsize==64></row>"), 64},
                      FontDatCase{"missing", std::nullopt, 32}, FontDatCase{"empty", QByteArray(), 32},
                      FontDatCase{"garbled", QByteArray("\x00\xff<row><fo", 9), 32},
                      FontDatCase{"nine", QByteArray("<row><fontsize==9></row>"), 32},
                      FontDatCase{"huge", QByteArray("<row><fontsize==900></row>"), 32},
                      FontDatCase{"negative", QByteArray("<row><fontsize==-30></row>"), 32}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing stored and no automatic size at 540 x 960: the window still draws the default size, not
// whatever font the toolkit started with.
TEST(StartUp, DrawsTheDefaultSizeWhenNoRuleApplies) {
    App a({}, [](fakes::FakeWorld&) {
        QFont toolkit = QApplication::font();
        toolkit.setPointSize(9);
        QApplication::setFont(toolkit);
    });
    EXPECT_EQ(rt::globalFontSize(), rt::kDefaultFontSize);
    EXPECT_EQ(a.app->status_text->font().pixelSize(), rt::kDefaultFontSize);
}

TEST(StartUp, UnwritablePrivateStorageStillStarts) {
    App a({}, [](fakes::FakeWorld& w) {
        // A plain file where the private folder should be: nothing can be created inside it.
        QDir(w.storage->privateStorage()).removeRecursively();
        writeFile(w.storage->privateStorage(), "not a folder");
    });
    EXPECT_EQ(a.app->status_text->text(), "Lumivex Pro");
    EXPECT_FALSE(a.app->isAdsOpen);
    EXPECT_FALSE(QFile::exists(a.privateFile("ads.txt")));
    // A hint whose marker cannot be written is not shown, so it cannot repeat at every Done.
    EXPECT_FALSE(a.app->HelpMesg(1));
    EXPECT_TRUE(a.windows().empty());
}

TEST(StartUp, MissingAssetsLeaveAWorkingScreen) {
    App a; // the fake install folder is empty
    EXPECT_TRUE(a.app->SeleButton->isEnabled());
    EXPECT_FALSE(a.app->SaveButton->isEnabled());
    for (const Lumivex::PanelFrame& frame : a.app->effectPanels()) {
        ASSERT_NE(frame.panel, nullptr);
        EXPECT_FALSE(frame.panel->isOpen()) << frame.panel->objectName().toStdString();
        EXPECT_EQ(frame.done->objectName(), frame.panel->objectName() + "_Done");
        EXPECT_EQ(frame.undo->objectName(), frame.panel->objectName() + "_Undo");
    }
}

TEST(HelpMesg, ShowsOncePerMarkerAndEachHintIsIndependent) {
    App a;
    EXPECT_TRUE(a.app->HelpMesg(1));
    EXPECT_EQ(readFile(a.privateFile("vfx_help")), "ok");
    EXPECT_FALSE(a.app->HelpMesg(1));
    EXPECT_TRUE(a.app->HelpMesg(5));
    ASSERT_EQ(a.windows().size(), 2u);

    // The text reaches the window one frame after it opened, line break included.
    EXPECT_EQ(a.windows()[0]->mainText(), "");
    a.world.frames->runFrame();
    EXPECT_EQ(
        a.windows()[0]->mainText(),
        "VFX Layer has been saved successfully.\r\nNow you can return to add more effects [ Bevel , Blur , "
        "Colors , Shadow , Stroke , Glow ,  Gradient  ] for VFX Layer");
    EXPECT_EQ(a.windows()[1]->mainText(),
              "Recommend that [ HDR Effects ] be the last step before saving photo.");

    // Removing the marker brings the hint back.
    QFile::remove(a.privateFile("hdr_help"));
    EXPECT_TRUE(a.app->HelpMesg(5));
    EXPECT_FALSE(a.app->HelpMesg(0));
    EXPECT_FALSE(a.app->HelpMesg(6));
}

TEST(MsgBox, TopWindowClosesAlone) {
    App a;
    a.app->MsgBox_Open("first");
    a.app->MsgBox_Open("second");
    a.world.frames->runFrame();
    auto windows = a.windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->mainText(), "second");
    ASSERT_EQ(windows[1]->buttons().size(), 1u);
    EXPECT_TRUE(windows[1]->buttons()[0]->userTap());
    windows = a.windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->mainText(), "first");
}

} // namespace

namespace {

TEST(MainScreen, StageWidePreviewKeepsTheButtonsOnTheStage) {
    App a;
    // A landscape photo's preview is exactly as wide as the stage.
    a.app->Editdisplay->setSize(540, 360);
    a.app->EditdisplayView->refresh();
    a.app->HG_Photo->removeElement(a.app->PhotoIcon);
    a.app->HG_Photo->addElement(a.app->EditdisplayView);
    QCoreApplication::sendPostedEvents();
    a.app->skin->contentGroup()->layout()->activate();
    for (QWidget* button :
         {static_cast<QWidget*>(a.app->SeleButton), static_cast<QWidget*>(a.app->SaveButton)}) {
        const QRect onStage(button->mapTo(a.app.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(a.app->rect().contains(onStage)) << button->objectName().toStdString();
    }
    EXPECT_LE(a.app->skin->contentGroup()->width(), 540);
}

} // namespace
