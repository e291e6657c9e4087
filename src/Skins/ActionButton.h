#pragma once

#include "runtime/ui/Button.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

namespace lumivex {

// The button skin: a two-colour gradient by state, then the icon and the caption side by side. The two
// bare icon names "open.png" and "save.png" are redirected to the picture matched to the screen density.
class ActionButton : public rt::ButtonSkin {
public:
    ActionButton(QString installFolder, double dpi, QSize resolution);

    struct Colors {
        QColor first;
        QColor second;
        double opacity;
    };
    static Colors colorsFor(const rt::Button& button);

    // Where the icon and the caption go inside the button, and the caption's font: the button's own, made
    // smaller with the icon when both would reach past the button's sides.
    struct Content {
        QRectF icon;
        QRectF caption;
        QFont font;
    };
    static Content contentFor(const rt::Button& button);

    void paint(QPainter& painter, const rt::Button& button) const override;
    void commitProperties(rt::Button& button) override;

    // The density folder for this screen.
    QString Get_dip() const;

private:
    QString installFolder_;
    double dpi_;
    QSize resolution_;
};

} // namespace lumivex
