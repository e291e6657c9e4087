/*
 * Shows and hides a panel over a stage widget, taking its rectangle from a stored placement
 * function, or the whole stage if none is set. A closed panel ignores stage resizes, because
 * opening places it afresh before it is shown.
 */
#include "runtime/ui/PopUpPanel.h"

#include <QEvent>
#include <QMouseEvent>

namespace rt {

PopUpPanel::PopUpPanel(QWidget* stage) : QFrame(stage), stage_(stage) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    hide();
    if (stage_ != nullptr) stage_->installEventFilter(this);
}

void PopUpPanel::setOpen(bool open) {
    if (open == open_) {
        if (open_) raise();
        return;
    }
    open_ = open;
    if (open_) {
        place();
        show();
        raise();
    } else {
        hide();
    }
    emit openChanged(open_);
}

void PopUpPanel::setPlacement(Placement placement) {
    placement_ = std::move(placement);
    if (open_) place();
}

void PopUpPanel::anchorBelow(QWidget* anchor, double heightPercent) {
    // The stored function can outlive the anchor, so it holds a guarded pointer; once the anchor
    // is gone, the panel hangs from the stage's top.
    QPointer<QWidget> a(anchor);
    QWidget* stage = stage_;
    setPlacement([a, stage, heightPercent](const QSize& s) {
        int top = 0;
        if (a && stage) top = a->mapTo(stage, QPoint(0, a->height())).y();
        // On a stage 800 high with 50 percent, an anchor ending at 100 gives height 400, while one
        // ending at 600 leaves only 200. The height is at least one pixel.
        const int h =
            std::max(1, std::min(s.height() - top, static_cast<int>(s.height() * heightPercent / 100.0)));
        return QRect(0, top, s.width(), h);
    });
}

void PopUpPanel::place() {
    if (stage_ == nullptr) return;
    if (placement_)
        setGeometry(placement_(stage_->size()));
    else
        setGeometry(QRect(QPoint(0, 0), stage_->size()));
}

ControlState PopUpPanel::state() const {
    ControlState s = Control::state();
    s.open = open_;
    return s;
}

bool PopUpPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stage_ && event->type() == QEvent::Resize && open_) place();
    return false;
}

// Presses on the panel's own background stay in the panel.
void PopUpPanel::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

} // namespace rt
