/*
 * Runs overlay windows on a stage, from opening to the delivery of one result. Opening lays a
 * dimming scrim over the stage, puts the window above it and appends the window to a shared
 * registry, whose order is the stacking order. While open, the window follows the stage's size
 * through an event filter. Closing takes it out of the registry before the result goes out, and
 * the object is deleted later, so each instance opens at most once.
 */
#include "runtime/ui/ModalWindow.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/UserAction.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace rt {

namespace {

// Guarded pointers let an entry outlive its window as null; readers skip such entries and
// unregister clears them.
std::vector<QPointer<ModalWindow>>& registry() {
    static std::vector<QPointer<ModalWindow>> windows;
    return windows;
}

// Drops `window` and any destroyed window from the registry.
void unregister(const ModalWindow* window) {
    std::erase_if(registry(),
                  [window](const QPointer<ModalWindow>& w) { return w.isNull() || w.data() == window; });
}

template <typename T> std::vector<T*> childrenOf(const QObject* parent) {
    const QList<T*> found = parent->findChildren<T*>();
    return {found.begin(), found.end()};
}

// Swallows every press beneath an open modal window.
class Scrim : public QWidget {
public:
    explicit Scrim(QWidget* stage) : QWidget(stage) { setAttribute(Qt::WA_NoSystemBackground); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 60)); }
    // An ignored mouse event would travel on to the stage, the scrim's parent; accepting it ends
    // it here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

} // namespace

ModalWindow::ModalWindow(QWidget* stage) : QFrame(stage), stage_(stage) {
    // A child that is not explicitly hidden would appear together with its stage, before open is
    // called.
    hide();
    setFrameShape(QFrame::Box);
    if (stage_ != nullptr) stage_->installEventFilter(this);
}

ModalWindow::~ModalWindow() {
    unregister(this);
    // The scrim belongs to the stage, so a window destroyed without close must remove it or the
    // stage would stay covered.
    if (scrim_) scrim_->deleteLater();
}

QString ModalWindow::typeName() const {
    if (!typeName_.isEmpty()) return typeName_;
    QString name = QString::fromLatin1(metaObject()->className());
    // Cuts the namespace from the class name: in "rt::ModalWindow" the colons are at 2, so the
    // name starts at 4.
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

QString ModalWindow::mainText() const {
    return mainLabel_ ? mainLabel_->text() : QString();
}

void ModalWindow::setSizePercent(double widthPercent, double heightPercent, double minHeightPercent) {
    widthPercent_ = widthPercent;
    heightPercent_ = heightPercent;
    minHeightPercent_ = minHeightPercent;
    if (open_) place();
}

void ModalWindow::setPlacement(Placement placement) {
    placement_ = placement;
    if (open_) place();
}

void ModalWindow::setBackground(QColor color) {
    background_ = color;
    update();
}

void ModalWindow::open() {
    // A closed window is waiting for deletion and cannot be opened again.
    if (open_ || closed_) return;
    open_ = true;
    if (stage_ != nullptr) {
        scrim_ = new Scrim(stage_);
        scrim_->setGeometry(stage_->rect());
        scrim_->show();
        // The scrim is raised before the window, so it covers earlier windows but not its own.
        scrim_->raise();
    }
    registry().push_back(this);
    place();
    show();
    raise();
}

void ModalWindow::close(const ModalResult& result) {
    if (closed_) return;
    // Set before anything else, so a handler that calls close again returns at once and the result
    // goes out once.
    closed_ = true;
    open_ = false;
    hide();
    if (scrim_) {
        scrim_->hide();
        scrim_->deleteLater();
    }
    // Done before the handlers run, so they already see the window beneath as topmost and can open
    // another.
    unregister(this);
    // Moved to a local so the handler runs once; the member is then emptied, since a moved-from
    // function has no defined content.
    CloseHandler handler = std::move(onClosed_);
    onClosed_ = nullptr;
    runUserAction([&] {
        emit closed(result);
        if (handler) handler(result);
    });
    // Deletion waits for the event loop, because the call may come from one of this window's own
    // buttons, still running its code.
    deleteLater();
}

std::vector<Button*> ModalWindow::buttons() const {
    return childrenOf<Button>(this);
}

std::vector<Label*> ModalWindow::labels() const {
    return childrenOf<Label>(this);
}

std::vector<ModalWindow*> ModalWindow::openWindows(const QWidget* stage) {
    std::vector<ModalWindow*> out;
    for (const QPointer<ModalWindow>& w : registry()) {
        if (w.isNull() || !w->open_) continue;
        // Null matches windows of every stage. A top-level window also matches, for the stages
        // inside it.
        if (stage == nullptr || w->stage_ == stage || (w->stage_ != nullptr && w->stage_->window() == stage))
            out.push_back(w.data());
    }
    return out;
}

ModalWindow* ModalWindow::topmost(const QWidget* stage) {
    const std::vector<ModalWindow*> open = openWindows(stage);
    return open.empty() ? nullptr : open.back();
}

void ModalWindow::place() {
    if (stage_ == nullptr) return;
    const QSize s = stage_->size();
    // With the default 80 and 40 percent, a stage of 540 by 960 gives 432 by 384, centred at 54,
    // 288. A minimum of 50 percent would raise the height to 480. The floor of 1 keeps the size
    // valid on an empty stage.
    const int w = std::max(1, static_cast<int>(s.width() * widthPercent_ / 100.0));
    const int h =
        std::max(1, static_cast<int>(s.height() * std::max(heightPercent_, minHeightPercent_) / 100.0));
    const QPoint at =
        placement_ == Placement::Centred ? QPoint((s.width() - w) / 2, (s.height() - h) / 2) : QPoint(0, 0);
    setGeometry(QRect(at, QSize(w, h)));
    if (scrim_) scrim_->setGeometry(stage_->rect());
}

bool ModalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stage_ && event->type() == QEvent::Resize && open_) place();
    // The event is only observed; returning false lets the stage handle its own resize.
    return false;
}

void ModalWindow::paintEvent(QPaintEvent* e) {
    // The background goes first, so that the frame drawn by the base class stays visible on top.
    QPainter(this).fillRect(rect(), background_);
    QFrame::paintEvent(e);
}

} // namespace rt
