#pragma once

#include "runtime/ui/TapControl.h"

#include <QColor>
#include <QWidget>

namespace rt {

// A colour swatch: a label whose background colour is the colour. Fires tapped on the user's tap.
class Swatch : public TapControl {
    Q_OBJECT
public:
    explicit Swatch(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(QColor color);
    // The colour as a 24-bit RGB number.
    unsigned rgb() const { return color_.rgb() & 0xFFFFFFu; }
    void setRgb(unsigned rgb) { setColor(QColor::fromRgb(rgb & 0xFFFFFFu)); }

    QString kind() const override { return QStringLiteral("swatch"); }
    ControlState state() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_ = Qt::white;
};

} // namespace rt
