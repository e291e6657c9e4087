/*
 * Keeps one pixmap and paints it at a font-scaled size. Layout and painting both take that size
 * from shownSize, so the hint matches the drawing unless the widget is smaller.
 */
#include "runtime/ui/TapImage.h"

#include "runtime/ui/InterfaceScale.h"

#include <QPainter>

namespace rt {

TapImage::TapImage(QWidget* parent) : TapControl(parent) {}

void TapImage::setPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    updateGeometry();
    update();
}

// The path is kept even when loading fails, while the previous picture is cleared.
bool TapImage::setSource(const QString& path) {
    source_ = path;
    QPixmap loaded;
    const bool ok = loaded.load(path);
    setPixmap(ok ? loaded : QPixmap());
    return ok;
}

// The picture's own size at the 16-px interface font, larger at a larger one.
QSize TapImage::shownSize() const {
    const QSize own = pixmap_.isNull() ? QSize(96, 96) : pixmap_.size();
    return {fontScaled(own.width(), *this), fontScaled(own.height(), *this)};
}

QSize TapImage::sizeHint() const {
    return shownSize();
}

void TapImage::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize s = shownSize();
    // Only shrinks: a 200 x 100 picture in a 100 x 100 widget becomes 100 x 50, drawn from y = 25.
    if (s.width() > width() || s.height() > height()) s.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawPixmap(target, pixmap_);
}

} // namespace rt
