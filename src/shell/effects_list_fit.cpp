/*
 * Adjusts the maximum height of one list in a column whenever the column or its viewport is
 * resized or laid out anew. An event filter on both widgets triggers the calculation, and the two
 * callbacks supply the current limits each time.
 */
#include "shell/effects_list_fit.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace lumivex {

namespace {

// A child of the column, which therefore deletes it; the list and the viewport may go earlier,
// hence the guarded pointers.
class ListFit : public QObject {
public:
    ListFit(QWidget* list, QWidget* column, QWidget* viewport, std::function<int()> fullHeight,
            std::function<int()> leastHeight)
        : QObject(column), list_(list), column_(column), viewport_(viewport), full_(std::move(fullHeight)),
          least_(std::move(leastHeight)) {
        column->installEventFilter(this);
        viewport->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) fit();
        // The event is only observed, so the widget still handles it.
        return false;
    }

private:
    void fit() {
        QLayout* layout = column_ ? column_->layout() : nullptr;
        if (!layout || !list_ || !viewport_) return;
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(column_->width())
                                                       : layout->totalSizeHint().height();
        const int listNow =
            std::clamp(list_->sizeHint().height(), list_->minimumHeight(), list_->maximumHeight());
        const int least = least_();
        // The other rows take needed - listNow and the list gets the rest: with a viewport of 960,
        // 1000 needed and a list of 350, the others take 650 and the list gets 310. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp requires.
        const int height =
            std::clamp(viewport_->height() - (needed - listNow), least, std::max(least, full_()));
        // Setting the maximum requests another layout, which comes back here; skipping an equal
        // height ends that loop.
        if (height != list_->maximumHeight()) list_->setMaximumHeight(height);
    }

    QPointer<QWidget> list_, column_, viewport_;
    std::function<int()> full_, least_;
};

} // namespace

void keepListInWindow(QWidget* list, QWidget* column, QWidget* viewport, std::function<int()> fullHeight,
                      std::function<int()> leastHeight) {
    new ListFit(list, column, viewport, std::move(fullHeight), std::move(leastHeight));
}

} // namespace lumivex
