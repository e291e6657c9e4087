/*
 * Declares a self-animating widget whose private timer steps a phase that the paint code reads.
 */
#pragma once

#include "runtime/ui/Control.h"

#include <QTimer>
#include <QWidget>

namespace rt {

// A spinning busy indicator; it animates only while shown.
class BusyIndicator : public QWidget, public Control {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    QString kind() const override { return QStringLiteral("busy"); }

    QSize sizeHint() const override { return {96, 96}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QTimer timer_;
    // Index of the brightest spoke, 0 to 11; a full turn takes 12 steps of 80 ms, or 0.96 s.
    int phase_ = 0;
};

} // namespace rt
