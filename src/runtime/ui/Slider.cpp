/*
 * Keeps a value within a range and step, draws it as a groove, thumb and number tag, and turns
 * mouse, key and scripted gestures into changes. Setters and gestures alike store what validValue
 * returns. Gestures move the value through userMoveTo, which announces new values, and finish with
 * changeEnd; both signals go out through runUserAction. A drag lives in dragging_ from a press or
 * userDragTo until endDrag clears it. Painting and hit testing share one geometry, in which
 * thumbCentre and valueAt are each other's inverse.
 */
#include "runtime/ui/Slider.h"

#include "runtime/ui/InterfaceScale.h"
#include "runtime/ui/UserAction.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace rt {

namespace {
// Pixels of height beyond the thumb's diameter, split above and below because the thumb is
// centred.
constexpr int kThumbMargin = 2;
} // namespace

Slider::Slider(QWidget* parent) : QWidget(parent) {
    // Focus by Tab or click is what lets keyPressEvent receive the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Steps count from min_, not from zero: with 5..20 and step 4, 12 is 1.75 steps up, rounds to 2
// and becomes 13. The last clamp keeps the maximum reachable off the grid: with 0..10 and step 4,
// 10 rounds to 3 steps, 12, and comes back to 10.
double Slider::validValue(double v) const {
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (step_ > 0) {
        const double steps = std::round((v - min_) / step_);
        v = std::clamp(min_ + steps * step_, min_, max_);
        // Keep whole steps free of representation noise (0.1 * 3 = 0.30000000000000004).
        const double rounded = std::round(v * 1e9) / 1e9;
        // Rounding to nine decimals can pass a bound with more digits, such as a maximum of 2/3,
        // so the range is applied again.
        v = std::clamp(rounded, min_, max_);
    }
    return v;
}

void Slider::setValue(double value) {
    value_ = validValue(value);
    update();
}

void Slider::setRange(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
    min_ = minimum;
    // A maximum below the minimum collapses the range onto the minimum, so (10, 4) becomes 10..10;
    // std::clamp in validValue needs min_ <= max_.
    max_ = std::max(minimum, maximum);
    value_ = validValue(value_);
    update();
}

void Slider::setStepSize(double step) {
    // A zero, negative or non-finite step turns snapping off.
    step_ = (std::isfinite(step) && step > 0) ? step : 0;
    value_ = validValue(value_);
    update();
}

ControlState Slider::state() const {
    ControlState s = Control::state();
    s.value = value_;
    s.minimum = min_;
    s.maximum = max_;
    return s;
}

bool Slider::userTap() {
    // A press and release on the thumb: the change ends at the same value.
    if (!acceptsUserGesture()) return false;
    runUserAction([&] { emit changeEnd(value_); });
    return true;
}

bool Slider::userSlideTo(double value) {
    if (!acceptsUserGesture()) return false;
    userMoveTo(value);
    // Fires even when the value stayed the same, and reads value_ after the valueChanging handlers
    // have run.
    runUserAction([&] { emit changeEnd(value_); });
    return true;
}

bool Slider::userDragTo(double value) {
    if (!acceptsUserGesture()) return false;
    dragging_ = true;
    userMoveTo(value);
    return true;
}

bool Slider::userRelease() {
    if (!dragging_) return false;
    endDrag();
    return true;
}

void Slider::userMoveTo(double value) {
    const double before = value_;
    value_ = validValue(value);
    update();
    // Many pointer positions snap to one value (with step 1, both 3.2 and 3.4 give 3), so only a
    // real change is announced.
    if (value_ != before) runUserAction([&] { emit valueChanging(value_); });
}

void Slider::endDrag() {
    // Cleared before anything else, so the drag ends even if the control stopped accepting
    // gestures midway; changeEnd is then not sent.
    dragging_ = false;
    if (acceptsUserGesture()) runUserAction([&] { emit changeEnd(value_); });
}

int Slider::thumbDiameter() const {
    return touchSide(*this, window());
}

QString Slider::valueText() const {
    int decimals = 0;
    // The 1e-9 keeps rounding error in the logarithm from adding a digit: step 0.01 gives just
    // under 2, which ceil makes 2.
    if (step_ > 0 && step_ < 1)
        decimals = std::min(3, static_cast<int>(std::ceil(-std::log10(step_) - 1e-9)));
    else if (step_ == 0 && value_ != std::round(value_))
        decimals = 2;
    return QString::number(value_, 'f', decimals);
}

double Slider::thumbCentre() const {
    const double r = thumbDiameter() / 2.0;
    // The centre travels from r to width - r, so the thumb stays inside the widget. With width 240
    // and a thumb of 40, the span is 200 and 25 in 0..100 sits at 20 + 50 = 70. The floor of 1
    // keeps valueAt from dividing by zero in a very narrow widget.
    const double span = std::max(1.0, width() - 2 * r);
    const double t = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    return r + t * span;
}

QRectF Slider::thumbRect() const {
    const double d = thumbDiameter();
    return {thumbCentre() - d / 2, height() / 2.0 - d / 2, d, d};
}

// Positions past either end count as that end, so a drag may leave the widget and still hold the
// minimum or maximum.
double Slider::valueAt(double x) const {
    const double r = thumbDiameter() / 2.0;
    const double span = std::max(1.0, width() - 2 * r);
    const double t = std::clamp((x - r) / span, 0.0, 1.0);
    return validValue(min_ + t * (max_ - min_));
}

// As tall as the thumb a finger drags, which grows with the stage and the chosen font size.
QSize Slider::sizeHint() const {
    return {fontMetrics().height() * 15, thumbDiameter() + kThumbMargin};
}
QSize Slider::minimumSizeHint() const {
    return {fontMetrics().height() * 6, thumbDiameter() + kThumbMargin};
}

void Slider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.5);
    const double d = thumbDiameter();
    const double cy = height() / 2.0;
    // The groove runs between the thumb centre's two extremes, so the filled part is empty at the
    // minimum and complete at the maximum.
    const QRectF groove(d / 2, cy - 4, width() - d, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCC, 0xCC, 0xCC));
    p.drawRoundedRect(groove, 4, 4);
    const double cx = thumbCentre();
    p.setBrush(QColor(0x55, 0x88, 0xCC));
    p.drawRoundedRect(QRectF(groove.left(), groove.top(), cx - groove.left(), groove.height()), 4, 4);
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
    p.setBrush(QColor(0xFA, 0xFA, 0xFA));
    p.drawEllipse(QPointF(cx, cy), d / 2 - 1, d / 2 - 1);
    paintValue(p, cx, cy, d);
}

// The value beside the thumb, on the side with room, on its own white tag so it reads on any groove;
// it keeps full strength when the slider is disabled, told by its colour instead.
void Slider::paintValue(QPainter& p, double cx, double cy, double d) {
    p.setOpacity(1);
    const QString text = valueText();
    const QFontMetrics fm = fontMetrics();
    const double w = fm.horizontalAdvance(text) + fm.height() * 0.6;
    const double h = fm.height() * 1.3;
    const double gap = d / 2 + 4;
    // With width 240, centre 200, gap 24 and a tag 30 wide, the right side would end at 254, so
    // the tag starts at 146 on the left.
    const double left = cx + gap + w <= width() ? cx + gap : cx - gap - w;
    const QRectF tag(left, cy - h / 2, w, h);
    p.setPen(QPen(QColor(0x76, 0x76, 0x76), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(tag, h / 4, h / 4);
    p.setPen(isEnabled() ? QColor(0x1A, 0x1A, 0x1A) : QColor(0x59, 0x59, 0x59));
    p.drawText(tag, Qt::AlignCenter, text);
}

void Slider::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !acceptsUserGesture()) return;
    dragging_ = true;
    // A press on the groove moves the thumb there; the change ends at release.
    const double x = e->position().x();
    // A press on the thumb itself leaves the value alone, so grabbing it off centre causes no jump
    // until the pointer moves.
    if (std::abs(x - thumbCentre()) > thumbDiameter() / 2.0) userMoveTo(valueAt(x));
}

void Slider::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    userMoveTo(valueAt(e->position().x()));
}

void Slider::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragging_) return;
    endDrag();
}

void Slider::keyPressEvent(QKeyEvent* e) {
    // Without a step, one key press moves a hundredth of the range: 0.05 in 0..5.
    const double step = step_ > 0 ? step_ : (max_ - min_) / 100.0;
    double target = value_;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        target = value_ - step;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        target = value_ + step;
        break;
    case Qt::Key_Home:
        target = min_;
        break;
    case Qt::Key_End:
        target = max_;
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    // Each key press is a complete gesture with its own changeEnd; a target past either end is
    // brought back by validValue.
    userSlideTo(target);
}

} // namespace rt
