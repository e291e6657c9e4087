#pragma once

#include "runtime/ui/Control.h"

#include <QWidget>

class QPainter;
#include <algorithm>

namespace rt {

// Horizontal slider over real values with a large thumb. Fires changeEnd once when the user ends a
// change (release, or a key step), and valueChanging at every value the user's own gesture moves it to
// on the way; values set from code fire nothing and are kept within range and step.
class Slider : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    double value() const { return value_; }
    double minimum() const { return min_; }
    double maximum() const { return max_; }
    double stepSize() const { return step_; }

    void setValue(double value);
    void setRange(double minimum, double maximum);
    void setMinimum(double minimum) { setRange(minimum, std::max(minimum, max_)); }
    void setMaximum(double maximum) { setRange(std::min(min_, maximum), maximum); }
    // 0 means any real value.
    void setStepSize(double step);

    // The nearest value the slider can hold.
    double validValue(double value) const;
    // The value as shown beside the thumb: as many decimals as the step has.
    QString valueText() const;

    QWidget* widget() override { return this; }
    QString kind() const override { return QStringLiteral("slider"); }
    ControlState state() const override;
    [[nodiscard]] bool userTap() override;
    [[nodiscard]] bool userSlideTo(double value) override;
    [[nodiscard]] bool userDragTo(double value) override;
    [[nodiscard]] bool userRelease() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Where the thumb is drawn, in the slider's own coordinates.
    QRectF thumbRect() const;

signals:
    void changeEnd(double value);
    void valueChanging(double value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    double valueAt(double x) const;
    // The user moved the thumb: repaint, and tell when the value is a new one.
    void userMoveTo(double value);
    void endDrag();
    double thumbCentre() const;
    void paintValue(QPainter& p, double cx, double cy, double d);
    int thumbDiameter() const;

    double min_ = 0;
    double max_ = 100;
    double step_ = 1;
    double value_ = 0;
    bool dragging_ = false;
};

} // namespace rt
