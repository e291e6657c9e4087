#include "runtime/ui/TapImage.h"

#include <QPainter>

namespace rt {

TapImage::TapImage(QWidget* parent) : TapControl(parent) {}

void TapImage::setPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    updateGeometry();
    update();
}

bool TapImage::setSource(const QString& path) {
    source_ = path;
    QPixmap loaded;
    const bool ok = loaded.load(path);
    setPixmap(ok ? loaded : QPixmap());
    return ok;
}

QSize TapImage::sizeHint() const {
    return pixmap_.isNull() ? QSize(96, 96) : pixmap_.size();
}

void TapImage::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize s = pixmap_.size();
    if (s.width() > width() || s.height() > height()) s.scale(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawPixmap(target, pixmap_);
}

} // namespace rt
