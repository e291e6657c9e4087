#pragma once

#include "runtime/ui/Control.h"

#include <QWidget>

namespace rt {

// A control whose gesture is a tap: a left-button release inside it fires tapped.
class TapControl : public QWidget, public Control {
    Q_OBJECT
public:
    using QWidget::QWidget;

    QWidget* widget() override { return this; }
    [[nodiscard]] bool userTap() override;

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent*) override;
};

} // namespace rt
