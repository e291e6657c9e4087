// The real window on a real X server: the desktop app opened as `lumivex` opens it, driven by X input
// events that xdotool sends through the server. It opens a photo through the file dialog, blurs it,
// lays texture 20 in the Border placement with the OVERLAY blend over it, saves it, checks the JPEG in
// Documents/Lumivex, and keeps screenshots of what it saw.
//
//   real_window --install DIR --shots DIR --stage WxH
#include "Skins/ActionButton.h"
#include "e2e/TouchTargets.h"
#include "e2e/XInput.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListChooser.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Style.h"
#include "shell/Lumivex.h"
#include "shell/desktop_window.h"
#include "shell/panel_table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScroller>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The limit for each wait, 20 seconds. The condition is polled, so a passing run moves on soon
// after it holds and a failing one spends the whole limit.
constexpr int kWaitMs = 20000;
// The side of a checker square in pixels. Photo sizes are given in squares, so 24 × 18 squares
// make 480 × 360 pixels, and the sample places in checkSavedJpeg depend on that grid.
constexpr int kSquare = 20;

// Ends the process at once with status 1. _Exit runs no destructors and no exit handlers, so the
// message is flushed by hand first. As it does not return, callers may use a pointer right after
// the check that calls it.
[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(1);
}

// Flushed line by line: stdout is usually buffered when it goes to a pipe or file, and fail()
// leaves without flushing it, which would lose the last steps before a failure.
void step(const QString& what) {
    std::printf("- %s\n", qPrintable(what));
    std::fflush(stdout);
}

// The app runs in this same process, so the wait has to keep its event loop turning, which
// qWaitFor does between two looks at the condition. A condition that holds already returns at
// once, so a wait proves an action worked only if it was false before that action.
void waitFor(const QString& what, const std::function<bool()>& condition) {
    if (!QTest::qWaitFor(condition, kWaitMs)) fail("timed out waiting until " + what);
}

// The value is the argument right after the name: in "--shots out" it is "out". A name that is
// absent, or stands last with nothing after it, ends the run.
QString option(const QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size()) fail("missing " + name);
    return args[at + 1];
}

// A checkerboard: every blur shows as grey where black meets white.
QString writeCheckerPhoto(const QString& folder, const QString& name, QSize squares) {
    // Square (0, 0) is white because its sum is even, (1, 0) is black, and so on by parity. In row
    // 4 the square in column 3 is black (7) and the one in column 4 is white (8), the edge that
    // checkSavedJpeg samples.
    QImage photo(squares.width() * kSquare, squares.height() * kSquare, QImage::Format_RGB32);
    QPainter p(&photo);
    for (int y = 0; y < photo.height() / kSquare; ++y)
        for (int x = 0; x < photo.width() / kSquare; ++x)
            p.fillRect(x * kSquare, y * kSquare, kSquare, kSquare, (x + y) % 2 ? Qt::black : Qt::white);
    p.end();
    // Also succeeds when the folder exists, so both photos can go into the same one. A folder that
    // could not be made shows up as a failed save just below.
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    if (!photo.save(path)) fail("cannot write the test photo " + path);
    return path;
}

// Looks through all descendants for an object with this name and this type; a widget of the same
// name but another type counts as missing. The result is never null, since a miss ends the run.
template <typename T> T* control(Lumivex& app, const char* name) {
    T* found = app.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) fail(QStringLiteral("no control %1").arg(name));
    return found;
}

// The box of the pixels that differ clearly from the label's background, as the screen shows it.
QRect inkBox(const QImage& shot) {
    // The top left pixel stands for the background, so the caption must leave that corner free.
    const int background = qGray(shot.pixel(0, 0));
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel, so the box
    // grows from the first ink found. A label without ink gives a box of 0 × 0, which then fails
    // the size comparison for any real caption.
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (std::abs(qGray(shot.pixel(x, y)) - background) > 80) box |= QRect(x, y, 1, 1);
    return box;
}

// The status line's caption as drawn must be the size of the interface font that the style reports
// (and the driver's `print fontsize` prints), not the toolkit's own.
void checkDrawnFontSize(const rt::Label& label) {
    const int reported = rt::globalFontSize();
    // Window id 0 grabs from the screen itself, in global coordinates, so the pixels measured are
    // the ones on display and not a fresh rendering of the widget. Whatever covers the label would
    // be measured too.
    const QImage shot = label.screen()
                            ->grabWindow(0, label.mapToGlobal(QPoint()).x(), label.mapToGlobal(QPoint()).y(),
                                         label.width(), label.height())
                            .toImage();
    const QRect drawn = inkBox(shot);
    // A copy of the label's own font with nothing but the pixel size replaced, so family and
    // weight match the drawn text and a difference in the boxes comes from the size.
    QFont font = label.font();
    font.setPixelSize(reported);
    const QRect expected = QFontMetrics(font).tightBoundingRect(label.text());
    step(QStringLiteral("\"%1\" drawn %2x%3 px, %4x%5 px at the reported size %6")
             .arg(label.text())
             .arg(drawn.width())
             .arg(drawn.height())
             .arg(expected.width())
             .arg(expected.height())
             .arg(reported));
    // The height may differ by 2 px. The width may differ by 4 percent but at least 3 px, for
    // rounding and soft glyph edges: a caption expected 200 px wide may be 8 px off, one of 50 px
    // still 3 px.
    if (std::abs(drawn.height() - expected.height()) > 2 ||
        std::abs(drawn.width() - expected.width()) > std::max(3, expected.width() / 25))
        fail(QStringLiteral("the interface font is drawn at another size than the reported %1 px")
                 .arg(reported));
}

// Drives one app through the errands of main. The methods share the app's state and so depend on
// their order: blurring, texturing and saving need an open photo, and each errand closes the
// panels and prompts it opened so that the next one can reach the effects list and the top bar.
// Failed checks end the process instead of returning. The app is held by reference and must
// outlive the Run.
class Run {
public:
    Run(Lumivex& app, QString shots, QSize stage) : app_(app), shots_(std::move(shots)), stage_(stage) {}

    // Grabs the window's area of the screen, so a dialog or pop-up lying over the window is in the
    // picture as well. The stage size goes into the name, as in main-540x960.png; a second shot of
    // the same name replaces the first.
    void screenshot(const QString& name, QWidget* window) {
        const QImage shot = window->screen()
                                ->grabWindow(0, window->x(), window->y(), window->width(), window->height())
                                .toImage();
        const QString path =
            QStringLiteral("%1/%2-%3x%4.png").arg(shots_, name).arg(stage_.width()).arg(stage_.height());
        if (!shot.save(path)) fail("cannot write " + path);
        step("screenshot " + path);
    }

    // Drags the effects list until the entry shows, and taps it.
    void tapEffect(const QString& entry) {
        rt::List* effects = app_.EffectsList;
        const int row = e2e::entryNamed(effects, entry);
        // A tap goes to a place on the screen, so the row has to be wholly in view before it can
        // be hit.
        e2e::scrollListTo(effects, row);
        e2e::tapListRow(effects, row);
    }

    // Needs the app without a photo: the same button brings up the exit question once one is open,
    // as closePhoto uses it. `photo` must be an absolute path, because it is typed as it stands
    // and its folder is where the dialog may be expected to start. `dialogShot` keeps the
    // screenshots of two openings apart.
    void openPhoto(const QString& photo, const QString& dialogShot = QStringLiteral("file-dialog")) {
        step("tap Open, then File Browser");
        e2e::tap(control<rt::Button>(app_, "SeleButton"));
        auto* popOpen = control<rt::PopUpPanel>(app_, "PopOpenPhoto");
        waitFor("the open pop-up shows", [&] { return popOpen->isOpen() && popOpen->isVisible(); });
        e2e::tap(control<rt::Button>(app_, "PopOpenPhoto_FileBrowser"));

        QFileDialog* dialog = nullptr;
        // The dialog comes up while events are handled, so it is looked up again at each poll.
        // Waiting for its native window to be exposed, not just for the widget to be visible, lets
        // the screenshot and the typing meet a window that the X server shows.
        waitFor("the file dialog shows", [&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr && dialog->isVisible() && dialog->windowHandle() &&
                   dialog->windowHandle()->isExposed();
        });
        // The dialog has to lie wholly within the window's frame, which also lets the shot of the
        // app's window below hold all of it.
        const QRect over = app_.window()->frameGeometry();
        if (!over.contains(dialog->frameGeometry()))
            fail(QStringLiteral("the file dialog (%1,%2 %3x%4) is not over the window")
                     .arg(dialog->x())
                     .arg(dialog->y())
                     .arg(dialog->width())
                     .arg(dialog->height()));
        screenshot(dialogShot, app_.window());
        // Has to come before the typing, since it also checks that the file name box is still
        // empty.
        checkFileDialog(*dialog, QFileInfo(photo).absolutePath());

        step("type the photo's path into the dialog");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name == nullptr) fail("the file dialog has no file name box");
        // Real key events go to whatever has the focus, so the typing waits until the name box has
        // it.
        e2e::focusWindow(dialog);
        waitFor("the file name box has the focus", [&] { return name->hasFocus(); });
        e2e::typeText(photo);
        // Return may follow only when the whole path has arrived; sooner, it would submit part of
        // it.
        waitFor("the path is typed", [&] { return name->text() == photo; });
        e2e::pressKey("Return");

        waitFor("the photo shows", [&] { return app_.EditdisplayView->isVisible(); });
        waitFor("the open pop-up hides", [&] { return !popOpen->isOpen(); });
        // An opened photo leaves the status at "Lumivex", while start-up ends with "Lumivex Pro",
        // so this text also tells the two states apart.
        if (app_.status_text->text() != QLatin1String("Lumivex"))
            fail("status after open: " + app_.status_text->text());
    }

    // The least side of a control a finger touches: 44 px at 540 × 960, twice that on a stage twice as high.
    int touchSide() const { return 44 * stage_.height() / 960; }

    // The smaller side decides: at 540 × 960 a box of 300 × 40 fails, because 40 is less than 44.
    // Ends the run at the first miss, unlike tourPanels, which gathers its findings.
    void checkTouchSize(QSize size, const QString& what) const {
        if (std::min(size.width(), size.height()) < touchSide())
            fail(QStringLiteral("%1 is %2x%3, less than %4 px across")
                     .arg(what)
                     .arg(size.width())
                     .arg(size.height())
                     .arg(touchSide()));
    }

    // The dialog starts in the documents folder, or among the pictures while a fresh home has none (before
    // the first save), with nothing typed; every row, button, box and icon of it is finger-sized, and no
    // caption is cut.
    void checkFileDialog(QFileDialog& dialog, const QString& pictures) {
        step("check the file dialog's start folder and sizes");
        // The canonical path of a folder that does not exist is empty, hence the question whether
        // it exists before choosing. Comparing canonical paths keeps a symbolic link or a
        // differently written path from counting as another folder.
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        const QString start = documents.exists() ? documents.canonicalPath() : QDir(pictures).canonicalPath();
        if (QDir(dialog.directory()).canonicalPath() != start)
            fail("the file dialog starts in " + dialog.directory().path() + ", not in " + start);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (name == nullptr || !name->text().isEmpty())
            fail("the file name box is not empty: " + (name ? name->text() : QStringLiteral("no box")));
        // The search takes in widgets at every depth. Hidden ones are skipped: a finger cannot
        // reach them, and their sizes need not be final.
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const QString what =
                QStringLiteral("the dialog's %1 \"%2\"").arg(w->metaObject()->className(), w->objectName());
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QLineEdit*>(w))
                checkTouchSize(w->size(), what);
            // An icon must be at least half the touch side high, so 22 px where a control needs
            // 44.
            if (auto* button = qobject_cast<QToolButton*>(w))
                if (button->iconSize().height() < touchSide() / 2) fail(what + " has a small icon");
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // The size hint is the room the label asks for its content; less in either
                // direction counts as cut.
                const QSize needed = label->sizeHint();
                if (label->width() < needed.width() || label->height() < needed.height())
                    fail(QStringLiteral("%1 is cut: %2x%3 of %4x%5")
                             .arg(what)
                             .arg(label->width())
                             .arg(label->height())
                             .arg(needed.width())
                             .arg(needed.height()));
            }
        }
        auto* files = dialog.findChild<QAbstractItemView*>("listView");
        if (files == nullptr) fail("the file dialog has no list of files");
        // The dialog's file model reads folders in the background, so the first row exists only
        // after a while. Its index is taken after this wait, as an index from an empty model would
        // be invalid and have no rectangle to measure.
        waitFor("the pictures are listed", [&] { return files->model()->rowCount(files->rootIndex()) > 0; });
        const QModelIndex first = files->model()->index(0, 0, files->rootIndex());
        checkTouchSize(files->visualRect(first).size(), "a row of the file list");
        if (files->iconSize().height() < touchSide() / 2) fail("the file list's icons are small");
    }

    // Needs an open photo and the blur panel closed. The order inside matters: the target layer is
    // chosen first, and the sliders are dragged once they are enabled.
    void blurPhoto() {
        step("open the blur panel from the effects list");
        tapEffect(QStringLiteral("Blur"));
        waitFor("the blur panel opens", [&] { return app_.PopBlurFilter->isOpen(); });
        QTest::qWait(300); // let the panel's first paint reach the server before the screenshot
        screenshot("blur-panel", app_.window());

        step("choose the photo layer and drag Blur X");
        // Entry 1 is the photo layer; texturePhoto picks the same layer by the name at position 1
        // of LayerArray.
        e2e::choose(app_.BlurFilter_ApplyList, 1);
        waitFor("the photo layer is the target",
                [&] { return app_.BlurFilter_ApplyList->selectedIndex() == 1; });
        rt::Slider* blurX = app_.BlurXSlider;
        waitFor("Blur X is enabled", [&] { return blurX->isEnabled(); });
        e2e::dragSlider(blurX, 0.3);
        // The first filter on the photo's bitmap proves that the drag reached the picture. For
        // Blur Y the list is already filled and would prove nothing, so the slider's own value is
        // watched there.
        waitFor("the photo has its blur", [&] { return !app_.MainSpriteBitmap_myFilters.empty(); });
        e2e::dragSlider(app_.BlurYSlider, 0.3);
        waitFor("the blur reaches Y", [&] { return app_.BlurYSlider->value() > 0; });
        screenshot("blur-applied", app_.window());
        // Done may lie outside the visible part of the panel, and a tap aimed at its place would
        // then miss it.
        e2e::scrollIntoView(app_.PopBlurFilter_Done);
        e2e::tap(app_.PopBlurFilter_Done);
        waitFor("the blur panel closes", [&] { return !app_.PopBlurFilter->isOpen(); });
    }

    // The new user's errand: texture 20 over the photo with the OVERLAY blend, in the Border placement.
    void texturePhoto() {
        step("open the texture panel from the effects list");
        tapEffect(QStringLiteral("Textures"));
        waitFor("the texture panel opens", [&] { return app_.PopTextureFilter->isOpen(); });

        step("choose the photo as the target");
        rt::List* target = app_.Texture_ApplyList;
        // The row is found by the layer's name as the app lists it, so the text in the list and
        // the entry in LayerArray have to agree; a name missing from the list ends the run.
        e2e::choose(target, e2e::entryNamed(target, app_.LayerArray.get().value(1)));
        waitFor("the texture controls are enabled", [&] { return app_.TextureList->isEnabled(); });
        QTest::qWait(300);
        screenshot("texture-panel", app_.window());

        step("pick texture 20 among the thumbnails");
        rt::List* textures = app_.TextureList;
        const int texture20 = e2e::entryNamed(textures, QStringLiteral("Texture 20"));
        rt::ListChooser* chooser = e2e::openChooser(textures);
        QTest::qWait(300);
        screenshot("texture-chooser", app_.window());
        // Returns once the chooser has closed, so the chooser pointer must not be used after this.
        // The selection is then read from the list itself.
        e2e::tapChooserEntry(chooser, texture20);
        waitFor("texture 20 is chosen", [&] { return textures->selectedIndex() == texture20; });

        step("pick the OVERLAY blend and the Border placement");
        rt::List* blend = app_.PopTextureFilter_BlendMode;
        const int overlay = e2e::entryNamed(blend, QStringLiteral("OVERLAY"));
        e2e::choose(blend, overlay);
        waitFor("OVERLAY is chosen", [&] { return blend->selectedIndex() == overlay; });
        rt::List* placement = app_.PopTextureFilter_EffectsList;
        const int border = e2e::entryNamed(placement, QStringLiteral("Border"));
        e2e::choose(placement, border);
        waitFor("Border is chosen", [&] { return placement->selectedIndex() == border; });
        // The bitmap may not exist yet while this is polled, so it is tested before its blend mode
        // is read.
        waitFor("the preview shows the texture", [&] {
            return app_.TextureBitmap_Small &&
                   app_.TextureBitmap_Small->blendMode() == rt::BlendMode::Overlay;
        });
        QTest::qWait(300);
        screenshot("texture-applied", app_.window());

        e2e::scrollIntoView(app_.PopTextureFilter_Done);
        e2e::tap(app_.PopTextureFilter_Done);
        waitFor("the texture panel closes", [&] { return !app_.PopTextureFilter->isOpen(); });
        // While the panel is open the preview bitmap is checked, and after Done the large one,
        // which must exist and have kept the blend mode chosen in the panel.
        if (!app_.TextureBitmap_Large || app_.TextureBitmap_Large->blendMode() != rt::BlendMode::Overlay)
            fail("Done left no texture in the OVERLAY blend on the photo");
    }

    // Every panel as it opens: each control a finger touches at least touchSide() across, the entries of
    // its first list's chooser too, and three controls wholly in the strip before any scrolling.
    void tourPanels() {
        // Size problems are collected and reported together at the end, so one run names the
        // faults of all panels. A panel that does not open or close still ends the run at once.
        QStringList problems;
        for (const lumivex::PanelRow& row : lumivex::panelTable()) {
            // The length is passed along because the name is a view, which need not end in a null
            // character.
            const QString name = QString::fromUtf8(row.panelName.data(), row.panelName.size());
            const QString entry = app_.EffectsList->itemText(row.entry);
            step(QStringLiteral("open the panel \"%1\"").arg(entry));
            tapEffect(entry);
            // The table holds pointers to members of the app; applying one to app_ gives this
            // row's own panel, and the scroller and undo button below are reached in the same way.
            rt::PopUpPanel* panel = app_.*row.panel;
            waitFor(name + " opens", [&] { return panel->isOpen() && panel->isVisible(); });
            QTest::qWait(300);
            screenshot("panel-" + name, app_.window());

            const std::vector<e2e::Target> targets = e2e::touchTargets(*panel);
            for (const QString& small : e2e::undersized(targets, touchSide()))
                problems << name + ": " + small;
            rt::Scroller* scroller = app_.*row.scroller;
            // In global coordinates, like the targets' rectangles it is compared with.
            const QRect strip(scroller->viewport()->mapToGlobal(QPoint()), scroller->viewport()->size());
            // Taken from the scroller's content alone, so controls elsewhere on the panel do not
            // count towards the three, although their sizes were checked above.
            const std::vector<e2e::Target> inStrip = e2e::touchTargets(*scroller->widget());
            const int shown = e2e::controlsWhollyIn(inStrip, strip);
            step(QStringLiteral("%1 of %2 controls wholly in the strip of %3 px")
                     .arg(shown)
                     .arg(e2e::controlsOf(inStrip))
                     .arg(strip.height()));
            // A panel with fewer than three controls must show all it has: with two, both have to
            // be in view, and with none the check passes.
            if (shown < std::min(3, e2e::controlsOf(inStrip)))
                problems << QStringLiteral("%1: %2 controls wholly in its strip of %3 px")
                                .arg(name)
                                .arg(shown)
                                .arg(strip.height());
            // Needs the panel still open, so it comes before the tap that closes it.
            checkFirstChooser(*panel, name, problems);

            // Closes the panel again, so the next round finds the effects list as this one did.
            e2e::tap(app_.*row.undo);
            waitFor(name + " closes", [&] { return !panel->isOpen(); });
        }
        if (!problems.isEmpty()) fail("targets too small for a finger:\n  " + problems.join("\n  "));
    }

    // The entries of the panel's first list that takes a tap, as its chooser shows them.
    void checkFirstChooser(rt::PopUpPanel& panel, const QString& name, QStringList& problems) {
        // Takes the first list that is compact, visible, enabled and filled, and returns after it,
        // so a panel has at most one chooser opened. A panel without such a list adds no problem.
        for (rt::List* list : panel.findChildren<rt::List*>()) {
            if (!list->isCompact() || !list->isVisible() || !list->isEnabled() || list->count() == 0)
                continue;
            rt::ListChooser* chooser = e2e::openChooser(list);
            QTest::qWait(200);
            for (const QString& small :
                 e2e::undersized(e2e::chooserTargets(*chooser, list->count()), touchSide()))
                problems << name + ": " + small;
            // A tap beside the entries keeps the choice.
            const QPointer<rt::ListChooser> open(chooser);
            e2e::tapAt(chooser->mapToGlobal(QPoint(2, 2)));
            // The chooser may be hidden or deleted when it closes. The guarded pointer turns null
            // on deletion, so either way ends the wait without touching a dead object.
            waitFor("the chooser closes", [&] { return open.isNull() || !open->isVisible(); });
            return;
        }
    }

    // Needs an open photo, which makes this button raise the exit question. Cancel there is the
    // answer after which the photo closes and the app stays, ready for the next openPhoto.
    void closePhoto() {
        step("tap Close, then Cancel in the exit question");
        e2e::tap(app_.SeleButton);
        // A guarded pointer, as the question may be deleted while the wait for its closing still
        // polls it.
        QPointer<QWidget> question;
        waitFor("the exit question shows", [&] {
            question = app_.findChild<QWidget*>("ExitWin");
            return question && question->isVisible();
        });
        e2e::tap(control<rt::Button>(app_, "ExitWin_Cancel"));
        waitFor("the exit question closes", [&] { return !question || !question->isVisible(); });
        waitFor("the photo is closed", [&] { return !app_.EditdisplayView->isVisible(); });
    }

    // A portrait photo keeps the whole effects list in the window, and an open panel leaves it uncovered.
    void checkPortraitLayout() {
        // All rectangles here are in the app window's coordinates, which is what makes containment
        // and overlap comparable.
        const QRect window = app_.rect();
        const QRect preview(app_.EditdisplayView->mapTo(&app_, QPoint()), app_.EditdisplayView->size());
        const QRect list(app_.EffectsList->mapTo(&app_, QPoint()), app_.EffectsList->size());
        QTest::qWait(300);
        screenshot("portrait-photo", app_.window());
        step(QStringLiteral("portrait preview %1x%2 at y %3, effects list y %4 to %5")
                 .arg(preview.width())
                 .arg(preview.height())
                 .arg(preview.top())
                 .arg(list.top())
                 .arg(list.bottom()));
        if (!window.contains(list)) fail("the effects list reaches out of the window under a portrait photo");
        if (list.intersects(preview)) fail("the effects list lies over the portrait photo");

        tapEffect(QStringLiteral("Blur"));
        waitFor("the blur panel opens", [&] { return app_.PopBlurFilter->isOpen(); });
        QTest::qWait(300);
        screenshot("portrait-blur-panel", app_.window());
        const QRect panel(app_.PopBlurFilter->mapTo(&app_, QPoint()), app_.PopBlurFilter->size());
        if (panel.intersects(preview))
            fail(QStringLiteral("the blur panel (from y %1) covers the portrait photo (to y %2)")
                     .arg(panel.top())
                     .arg(preview.bottom()));
        // Closes the panel so that the next check can reach the effects list again.
        e2e::tap(app_.PopBlurFilter_Undo);
        waitFor("the blur panel closes", [&] { return !app_.PopBlurFilter->isOpen(); });
    }

    // The largest font in About makes the top bar taller over the portrait photo: the effects list gives up
    // rows and stays in the window.
    void checkPortraitAtLargestFont() {
        step("choose the largest interface font in About");
        tapEffect(QStringLiteral("About"));
        rt::List* sizes = nullptr;
        // The list of sizes exists only while About is open: it is looked up until it appears, and
        // its disappearance below tells that About has closed. The pointer is not to be used after
        // that.
        waitFor("About shows", [&] {
            sizes = app_.findChild<rt::List*>("FontsizeList");
            return sizes != nullptr && sizes->isVisible();
        });
        QPointer<QWidget> about = sizes->window();
        // The last entry is taken as the largest size, so this relies on the list running from
        // small to large.
        e2e::choose(sizes, sizes->count() - 1);
        e2e::tap(control<rt::Button>(app_, "About_OK"));
        waitFor("About closes", [&] { return app_.findChild<rt::List*>("FontsizeList") == nullptr; });
        QTest::qWait(300);
        screenshot("portrait-largest-font", app_.window());
        // A larger font widens the captions and raises the bar, so the buttons and the status line
        // are checked at this size before the effects list.
        checkTopBarFits();
        const QRect list(app_.EffectsList->mapTo(&app_, QPoint()), app_.EffectsList->size());
        if (!app_.rect().contains(list))
            fail(QStringLiteral("at font size %1 the effects list (y %2 to %3) reaches out of the window")
                     .arg(rt::globalFontSize())
                     .arg(list.top())
                     .arg(list.bottom()));
    }

    // Each top-bar button holds its whole icon and caption, and the status line between them is neither
    // covered by them nor cut at its own edges.
    void checkTopBarFits() {
        // Moves a rectangle from a widget's own coordinates into the app window's, so that
        // buttons, icons, captions and status line can be compared with one another.
        const auto onScreen = [&](const QWidget* w, QRectF r) {
            return r.translated(w->mapTo(&app_, QPoint()));
        };
        const QRectF status = onScreen(app_.status_text, app_.status_text->contentsRect());
        for (const rt::Button* button : {app_.SeleButton, app_.SaveButton}) {
            // Drawn in by 1 px on each side, so an icon or caption touching the button's edge
            // fails: a button 120 px wide leaves 1 to 119.
            const QRectF box = onScreen(button, QRectF(button->rect()).adjusted(1, 1, -1, -1));
            const lumivex::ActionButton::Content content = lumivex::ActionButton::contentFor(*button);
            const QRectF icon = onScreen(button, content.icon);
            const QRectF caption = onScreen(button, content.caption);
            // The caption's rectangle may fit in the button while the text is wider than the
            // rectangle, so the text is measured separately, in the font the content is laid out
            // with.
            const double captionWidth = QFontMetricsF(content.font).horizontalAdvance(button->text());
            step(QStringLiteral("%1 \"%2\" x %3 to %4: icon %5 to %6, caption %7 to %8")
                     .arg(button->objectName(), button->text())
                     .arg(box.left())
                     .arg(box.right())
                     .arg(icon.left())
                     .arg(icon.right())
                     .arg(caption.left())
                     .arg(caption.left() + captionWidth));
            if (!box.contains(icon) || !box.contains(caption) || captionWidth > caption.width())
                fail(QStringLiteral("at font size %1 %2 cuts its icon or caption")
                         .arg(rt::globalFontSize())
                         .arg(button->objectName()));
            if (box.intersects(status))
                fail(QStringLiteral("%1 lies over the status line").arg(button->objectName()));
        }
        const QFontMetrics metrics = app_.status_text->fontMetrics();
        // Words are measured one by one, so a text that takes several lines passes; a single word
        // wider than the line cannot be helped by a break at a space.
        for (const QString& word : app_.status_text->text().split(' ', Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > status.width())
                fail(QStringLiteral("the status line (%1 wide) cuts \"%2\"").arg(status.width()).arg(word));
        }
    }

    // Needs an open photo and a home in which nothing has been saved yet, because it waits for the
    // rating prompt and a run without one times out.
    void save() {
        step("tap Save, then the save command");
        e2e::tap(app_.SaveButton);
        waitFor("the save pop-up shows",
                [&] { return app_.PopSavePhoto->isOpen() && app_.PopSavePhoto->isVisible(); });
        waitFor("the save command is enabled", [&] { return app_.PopSavePhoto_SaveCmd->isEnabled(); });
        e2e::tap(app_.PopSavePhoto_SaveCmd);
        // Compared as a whole, including the space at its start.
        waitFor("the save is reported", [&] {
            return app_.save_status_text->text() == QLatin1String(" The photo has been saved successfully.");
        });
        // A fresh home has never been asked for a rating, so the first save asks.
        QWidget* rate = nullptr;
        waitFor("the rating prompt shows", [&] {
            rate = app_.findChild<QWidget*>("RateWin");
            return rate != nullptr && rate->isVisible();
        });
        e2e::tap(control<rt::Button>(app_, "RateWin_Close"));
        // The lookup comes first: `rate` is read only while a prompt of that name still exists,
        // since it may have been deleted on closing.
        waitFor("the rating prompt closes",
                [&] { return app_.findChild<QWidget*>("RateWin") == nullptr || !rate->isVisible(); });
        e2e::tap(app_.PopSavePhoto_Close);
        waitFor("the save pop-up closes", [&] { return !app_.PopSavePhoto->isOpen(); });
    }

private:
    Lumivex& app_;
    QString shots_;
    // Goes into the screenshots' names and scales touchSide().
    QSize stage_;
};

// The area must not be empty and must lie within the image. bottom() and right() of a QRect are
// the last row and column inside it, hence the inclusive loops: a width of 240 from x 120 ends at
// 359.
double meanGrey(const QImage& image, QRect area) {
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (area.width() * area.height());
}

// How far the area's greys lie from `grey`, on average.
double meanDeparture(const QImage& image, QRect area, double grey) {
    // An average of absolute distances, so lighter and darker pixels do not cancel out: an even
    // grey gives 0, while half black and half white around 127.5 gives 127.5.
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += std::abs(qGray(image.pixel(x, y)) - grey);
    return sum / (area.width() * area.height());
}

// The one JPEG in Documents/Lumivex: the photo's size, and grey where the squares meet.
void checkSavedJpeg(const QString& documents, QSize photoSize) {
    // Exactly one file is expected, so this has to follow a single save in a fresh home.
    const QDir folder(documents + "/Lumivex");
    const QStringList saved = folder.entryList({"IMG_*.jpg"}, QDir::Files);
    if (saved.size() != 1) fail(QStringLiteral("%1 JPEGs in %2").arg(saved.size()).arg(folder.path()));
    const QImage jpeg(folder.filePath(saved.first()), "JPEG");
    if (jpeg.isNull()) fail("the saved file is no JPEG");
    // The full size of the opened photo, 480 × 360 for the checker photo, and not that of the
    // preview on screen.
    if (jpeg.size() != photoSize)
        fail(QStringLiteral("saved %1x%2, expected %3x%4")
                 .arg(jpeg.width())
                 .arg(jpeg.height())
                 .arg(photoSize.width())
                 .arg(photoSize.height()));
    // On an edge between a white and a black square, away from the corners.
    const int grey = qGray(jpeg.pixel(4 * kSquare, 4 * kSquare + kSquare / 2));
    if (grey < 60 || grey > 195)
        fail(QStringLiteral("the saved photo is not blurred (edge grey %1)").arg(grey));
    // The texture lies in a band along the edges (the Border placement at size 50): there the picture
    // departs from the blurred grey that the middle keeps.
    const double middle = meanGrey(jpeg, QRect(120, 100, 240, 160));
    const double band = meanDeparture(jpeg, QRect(4, 60, 36, 240), middle);
    // What the blur leaves of the checker pattern in the middle, as a measure for the band. With 5
    // here the band must reach 3 × 5 + 30 = 45, which a departure of 14 misses and one of 60
    // passes.
    const double inside = meanDeparture(jpeg, QRect(120, 100, 240, 160), middle);
    // The blur alone departs about 14 near the edges, texture 20 about 60.
    if (band < 3 * inside + 30)
        fail(
            QStringLiteral("no texture in the border band (departs %1 from the middle's grey, the middle %2)")
                .arg(band)
                .arg(inside));
    step(QStringLiteral("saved %1, %2x%3, edge grey %4, border band departs %5, the middle %6")
             .arg(saved.first())
             .arg(jpeg.width())
             .arg(jpeg.height())
             .arg(grey)
             .arg(band, 0, 'f', 1)
             .arg(inside, 0, 'f', 1));
}

} // namespace

// The order of the steps carries meaning: the environment is checked before anything is written,
// the JPEG is checked after the one save, and the portrait checks come last because they change
// the interface font. The status is 0 only if the end is reached; a failed check leaves with 1.
int main(int argc, char** argv) {
    // Copied before QApplication is made, which removes the options it knows from argc and argv.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    // Asked before QApplication is made, as that is when the platform is chosen. The input comes
    // through an X server, so on another platform it would not reach the windows.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) fail("run on the xcb platform");
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Lumivex");

    const QString home = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Never the user's own Documents: the run script gives a fresh home.
    if (!home.contains("lumivex-e2e") || !documents.startsWith(home))
        fail("HOME is not a test home: " + home);

    const QSize stage = lumivex::stageFromArguments(raw);
    const QString photo = writeCheckerPhoto(home + "/Pictures", "checker.png", {24, 18});
    // 40 × 60 squares make 800 × 1200 pixels, higher than wide, for the portrait checks; the photo
    // above is 480 × 360.
    const QString portrait = writeCheckerPhoto(home + "/Pictures", "portrait.png", {40, 60});
    const std::unique_ptr<Lumivex> app = lumivex::openDesktopWindow(option(raw, "--install"), stage);
    if (!QTest::qWaitForWindowExposed(app.get(), kWaitMs)) fail("the window never shows");
    // The touch sizes and the screenshots' names are derived from the stage, so the window must
    // have exactly that size.
    if (app->size() != stage) fail("the window is not the stage size");
    // The status text marks the end of start-up; input sent earlier could meet an app that is not
    // ready.
    waitFor("start-up completes", [&] { return app->status_text->text() == QLatin1String("Lumivex Pro"); });

    Run run(*app, option(raw, "--shots"), stage);
    QTest::qWait(300);
    run.screenshot("main", app.get());
    checkDrawnFontSize(*app->status_text);
    // The first dialog meets a home without a documents folder; the one after the save meets it.
    if (QDir(documents).exists()) fail("the test home has a documents folder already");
    run.openPhoto(photo);
    run.blurPhoto();
    run.texturePhoto();
    run.save();
    // Comes before the tour, while the folder holds the result of the one save.
    checkSavedJpeg(documents, QImage(photo).size());
    run.tourPanels();
    run.closePhoto();
    // The save has created the documents folder, so this time the dialog must start there. The
    // other screenshot name keeps the first dialog's picture.
    run.openPhoto(portrait, QStringLiteral("file-dialog-documents"));
    run.checkPortraitLayout();
    run.checkPortraitAtLargestFont();
    std::printf("PASS\n");
    return 0;
}
