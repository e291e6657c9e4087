#include "runtime/ui/Label.h"

namespace rt {

namespace {
void applyColor(QLabel& label, QColor color) {
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    label.setPalette(p);
}
} // namespace

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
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

ControlState Label::state() const {
    ControlState s = Control::state();
    s.text = text();
    s.color = color_;
    return s;
}

} // namespace rt
