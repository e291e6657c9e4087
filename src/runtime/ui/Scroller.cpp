#include "runtime/ui/Scroller.h"

#include <QLayout>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>

namespace rt {

void enableKineticScrolling(QWidget* target) {
    // A target holds one gesture only, each grab replacing the last; touches that no widget takes come as
    // mouse presses, so the left-button drag serves the finger as well as the mouse.
    QScroller::grabGesture(target, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(target);
    QScrollerProperties props = scroller->scrollerProperties();
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    props.setScrollMetric(QScrollerProperties::DragStartDistance, 0.004);
    scroller->setScrollerProperties(props);
}

Scroller::Scroller(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    enableKineticScrolling(viewport());
}

void Scroller::setContent(QWidget* content) {
    setWidget(content);
}

void Scroller::scrollToTop() {
    QScroller::scroller(viewport())->stop();
    if (QWidget* c = widget()) {
        if (QLayout* l = c->layout()) l->activate();
        c->adjustSize();
    }
    if (QLayout* l = layout()) l->activate();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

int Scroller::scrollPosition() const {
    return verticalScrollBar()->value();
}

} // namespace rt
