/*
 * Opens each listed modal window on two stage sizes and checks that it fits the stage, that its
 * texts lie inside it and that they can be read. Each case starts its own driven app, opens one
 * window, waits until the app is idle and grabs the window as an image. Contrast is measured on
 * those pixels and not on the widgets' colour settings, so whatever is really painted behind a
 * text counts.
 */
#include "runtime/draw/Contrast.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CheckBox.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/Scroller.h"
#include "shell/Lumivex.h"
#include "support/driver/AppHost.h"
#include "support/driver/Drive.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

struct WindowRow {
    // Becomes part of the gtest name and of the file name of a saved shot, so it must be unique
    // and keep to letters, digits and underscores.
    const char* name;
    std::function<void(Lumivex&)> open;
};

const WindowRow kWindows[] = {
    {"About", [](Lumivex& a) { a.PopAboutOpen(); }},
    {"MsgBox", [](Lumivex& a) { a.MsgBox_Open("tap on Done or Undo to save effects"); }},
    {"ExitWin", [](Lumivex& a) { a.ExitWin_Open(); }},
    {"ADSHTML", [](Lumivex& a) { a.ADSHTML_Open(); }},
    {"RateWin", [](Lumivex& a) { a.RateWin_Open(); }},
    {"FontColor", [](Lumivex& a) { a.FontColor_Open(); }},
    {"BevelColours", [](Lumivex& a) { a.PopBevelFilter_ColorOpen(); }},
    {"GradientBevelColours", [](Lumivex& a) { a.PopGradientBevelFilter_ColorOpen(); }},
    {"GlowColours", [](Lumivex& a) { a.PopGlowFilter_ColorOpen(); }},
    {"ShadowColour", [](Lumivex& a) { a.PopDropShadowFilter_ColorOpen(); }},
    {"StrokeColour", [](Lumivex& a) { a.GlowEasyColor_Open(); }},
};

// The contrast of the text in `area` of `shot` as drawn: its commonest colour is what lies behind the text,
// the pixel that differs most from it is the text's colour.
double drawnContrast(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> counts;
    // Both loops include their end, because QRect's bottom() and right() name the last row and
    // column. Forcing alpha to opaque makes pixels that differ only in alpha count as one colour.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    QRgb behind = 0;
    int most = -1;
    // The map runs in ascending colour order and only a larger count replaces the leader, so of
    // two equally common colours the lower value is taken as the background.
    for (const auto& [rgb, n] : counts) {
        if (n > most) {
            most = n;
            behind = rgb;
        }
    }
    // 1 is the ratio of a colour to itself. An area of a single colour, or an empty one, therefore
    // returns 1 and fails the 4.5 limit, while black text on white gives 21.
    double best = 1;
    for (const auto& [rgb, n] : counts)
        best = std::max(best, rt::contrastRatio(QColor(behind), QColor(rgb)));
    return best;
}

// Climbs the parents of `w` and stops at the window, so a scroller that holds the window itself
// does not count.
bool insideScroller(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const rt::Scroller*>(p)) return true;
    return false;
}

class ModalWindowLook : public ::testing::TestWithParam<std::tuple<WindowRow, const char*>> {};

// Every window fits the stage, every caption, label and button lies inside it, and each text reads on what
// lies behind it (4.5:1), in the state the window opens in.
TEST_P(ModalWindowLook, FitsTheStageAndEveryTextReads) {
    const auto& [row, stage] = GetParam();
    drive::Drive d(std::string("--ads on --stage ") + stage);
    drive::AppHost& host = *d.host();
    row.open(host.app());
    ASSERT_TRUE(host.waitIdle(10000));
    rt::ModalWindow* window = rt::ModalWindow::topmost(host.stage());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(host.stage()->rect().contains(window->geometry())) << row.name;

    // Taken once for all texts. The widget rectangles below are used directly as pixel positions
    // in it, which needs one image pixel per widget unit.
    const QImage shot = window->grab().toImage();
    // Saves a picture per case only when the variable names a folder, for example
    // About-540x960.png.
    if (const QByteArray dir = qgetenv("LUMIVEX_WINDOW_SHOTS"); !dir.isEmpty())
        shot.save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("%1-%2.png").arg(row.name, stage)));

    std::vector<QWidget*> texts;
    for (rt::Label* w : window->findChildren<rt::Label*>())
        if (!w->text().isEmpty()) texts.push_back(w);
    for (rt::Button* w : window->findChildren<rt::Button*>())
        if (!w->text().isEmpty()) texts.push_back(w);
    for (rt::CheckBox* w : window->findChildren<rt::CheckBox*>())
        texts.push_back(w);
    // Without this, a window in which no text is found would pass with nothing measured.
    ASSERT_FALSE(texts.empty());
    for (QWidget* w : texts) {
        // Scrolled content may lie beyond the window's edge or be cut off in the shot, so neither
        // check applies to it.
        if (!w->isVisibleTo(window) || insideScroller(w, window)) continue;
        const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
        const std::string what =
            std::string(row.name) + " " + w->objectName().toStdString() + " " + w->metaObject()->className();
        EXPECT_TRUE(window->rect().contains(area)) << what << " lies outside its window";
        // The failed check above does not stop the test; clipping keeps the pixel reads inside the
        // image.
        EXPECT_GE(drawnContrast(shot, area.intersected(window->rect())), rt::kLegibleContrast) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalWindowLook,
                         ::testing::Combine(::testing::ValuesIn(kWindows),
                                            ::testing::Values("540x960", "1080x1920")),
                         [](const auto& info) {
                             // Turns 540x960 into 540by960, giving names such as About_540by960.
                             // The replacement relies on an x in each stage text.
                             std::string stage = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    stage.replace(stage.find('x'), 1, "by");
                         });

} // namespace
