#pragma once

#include <QScrollArea>

namespace rt {

// Vertical kinetic scrolling by touch or left-mouse drag; the content is as wide as the viewport.
class Scroller : public QScrollArea {
    Q_OBJECT
public:
    explicit Scroller(QWidget* parent = nullptr);

    // Takes ownership of the content through Qt's parent.
    void setContent(QWidget* content);
    QWidget* content() const { return widget(); }

    // Lays the content out at once and shows its top, stopping any fling in progress.
    void scrollToTop();
    int scrollPosition() const;
};

// Gives `target` (a scroll area's viewport) kinetic touch and left-mouse scrolling.
void enableKineticScrolling(QWidget* target);

} // namespace rt
