/*
 * Stores a shared buffer, a smoothing flag and an optional window, and derives the bitmap's bounds
 * from them, with each setter reporting its change through contentChanged().
 */
#include "runtime/display/Bitmap.h"

namespace rt {

Bitmap::Bitmap(PixelBuffer::Ptr buffer, bool smoothing) : buffer_(std::move(buffer)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(PixelBuffer::Ptr buffer) {
    buffer_ = std::move(buffer);
    // The old window described the old buffer, so setWindow() must come after this call, not
    // before.
    window_.reset();
    contentChanged();
}

void Bitmap::setWindow(QSize pictureSize, QPoint origin) {
    window_ = Window{pictureSize, origin};
    contentChanged();
}

QRect Bitmap::pixelRect() const {
    if (!buffer_ || buffer_->isDisposed()) return {};
    return QRect(window_ ? window_->origin : QPoint(0, 0), buffer_->rect().size());
}

void Bitmap::setSmoothing(bool s) {
    smoothing_ = s;
    contentChanged();
}

QRectF Bitmap::localBounds() const {
    if (!buffer_ || buffer_->isDisposed()) return {};
    if (window_) return QRectF(QPointF(0, 0), QSizeF(window_->pictureSize));
    return QRectF(0, 0, buffer_->width(), buffer_->height());
}

} // namespace rt
