/*
 * Shows plain text in a chosen colour and keeps it legible on whatever lies behind. The colour is
 * held in color_ and copied into the palette, which QLabel draws from, while the contrast test and
 * state read color_ itself. Painting compares it with surface(), adds a backing where the contrast
 * is too low, then leaves the text to QLabel.
 */
#include "runtime/ui/Label.h"

#include "runtime/draw/Contrast.h"
#include "runtime/ui/ModalWindow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr QRgb kLightSurface = 0xF9F9F9; // the application's background, behind labels outside windows
constexpr QRgb kDarkBacking = 0x1A1A1A;

void applyColor(QLabel& label, QColor color) {
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    label.setPalette(p);
}

} // namespace

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // QLabel otherwise guesses the format, and text that looks like markup would be rendered as
    // rich text.
    setTextFormat(Qt::PlainText);
    applyColor(*this, color_);
}

void Label::setColor(QColor color) {
    color_ = color;
    applyColor(*this, color_);
}

void Label::setText(const QString& text, QColor color) {
    QLabel::setText(text);
    setColor(color);
}

QColor Label::surface() const {
    // The nearest modal window among the ancestors decides; the label's direct parent need not be
    // one.
    for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (const auto* window = qobject_cast<const ModalWindow*>(w)) return window->background();
    }
    return QColor(kLightSurface);
}

// A text colour that does not read on its surface gets a backing of its own behind the text: dark for a
// pale colour, light for a dark one.
void Label::paintEvent(QPaintEvent* e) {
    if (!text().isEmpty() && contrastRatio(color_, surface()) < kLegibleContrast) {
        // The backing with the higher contrast wins, and a tie goes to the dark one.
        const QColor backing =
            contrastRatio(color_, QColor(kDarkBacking)) >= contrastRatio(color_, QColor(kLightSurface))
                ? QColor(kDarkBacking)
                : QColor(kLightSurface);
        // This painter ends with the block, before QLabel opens its own on the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect used =
            fontMetrics().boundingRect(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
        // With a line height of 20 the pad is 5: the backing reaches 10 beyond the text sideways
        // and 5 above and below, cut off at the label's edge.
        const int pad = fontMetrics().height() / 4;
        p.setPen(Qt::NoPen);
        p.setBrush(backing);
        p.drawRoundedRect(used.adjusted(-2 * pad, -pad, 2 * pad, pad).intersected(rect()), pad, pad);
    }
    QLabel::paintEvent(e);
}

ControlState Label::state() const {
    ControlState s = Control::state();
    s.text = text();
    s.color = color_;
    return s;
}

} // namespace rt
