/*
 * Holds the shown buffer and reports a content change whenever the buffer or the smoothing is
 * replaced.
 */
#include "runtime/display/Bitmap.h"

namespace rt {

Bitmap::Bitmap(PixelBuffer::Ptr buffer, bool smoothing) : buffer_(std::move(buffer)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(PixelBuffer::Ptr buffer) {
    buffer_ = std::move(buffer);
    contentChanged();
}

void Bitmap::setSmoothing(bool s) {
    smoothing_ = s;
    contentChanged();
}

QRectF Bitmap::localBounds() const {
    // A shared buffer can be disposed while still held here, so both cases give empty bounds.
    if (!buffer_ || buffer_->isDisposed()) return {};
    return QRectF(0, 0, buffer_->width(), buffer_->height());
}

} // namespace rt
