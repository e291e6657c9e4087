#pragma once

#include "runtime/ui/Control.h"

#include <QLabel>

namespace rt {

// A text line whose text and colour are set apart: setting the text keeps the colour shown.
class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(const QString& text = {}, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(QColor color);
    // Sets both at once.
    void setText(const QString& text, QColor color);
    using QLabel::setText;

    QWidget* widget() override { return this; }
    QString kind() const override { return QStringLiteral("label"); }
    ControlState state() const override;
    // What the label is drawn on: its modal window's background, else the application's.
    QColor surface() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor color_{0x33, 0x33, 0x33};
};

} // namespace rt
