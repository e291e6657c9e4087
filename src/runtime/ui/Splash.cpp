/*
 * Covers the stage with a background colour and a centred picture, following the stage's size
 * through an event filter until finish() hides it and schedules its deletion.
 */
#include "runtime/ui/Splash.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace rt {

Splash::Splash(QWidget* stage, const QPixmap& picture, QColor background)
    : QWidget(stage), picture_(picture), background_(background) {
    hide();
    if (stage != nullptr) stage->installEventFilter(this);
}

void Splash::start() {
    if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
    show();
    raise();
}

void Splash::finish() {
    hide();
    deleteLater();
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (picture_.isNull()) return;
    // Size in logical pixels: a 400 by 200 pixmap with device pixel ratio 2 is drawn 200 by 100. A
    // picture larger than the stage gets negative offsets and is cropped evenly.
    const QSize s = picture_.deviceIndependentSize().toSize();
    p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), picture_);
}

bool Splash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

} // namespace rt
