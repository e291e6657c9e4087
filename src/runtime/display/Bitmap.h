#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/pixels/PixelBuffer.h"

#include <memory>
#include <optional>

namespace rt {

// Shows a shared pixel buffer at its own pixel size; a null or disposed buffer draws nothing. The buffer may
// hold only a window of a larger picture, the part that can ever be shown: the bitmap then has the whole
// picture's size, and the rest of the picture draws nothing.
class Bitmap : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Bitmap>;
    static Ptr create(PixelBuffer::Ptr buffer = nullptr, bool smoothing = false) {
        return std::make_shared<Bitmap>(std::move(buffer), smoothing);
    }

    explicit Bitmap(PixelBuffer::Ptr buffer = nullptr, bool smoothing = false);

    const PixelBuffer::Ptr& bitmapData() const { return buffer_; }
    void setBitmapData(PixelBuffer::Ptr buffer);
    // The buffer as the window at `origin` of a picture of `pictureSize`; a new buffer shows whole again.
    void setWindow(QSize pictureSize, QPoint origin);
    bool isWindow() const { return window_.has_value(); }
    // Where the buffer's pixels lie in the bitmap's own coordinates; empty without pixels.
    QRect pixelRect() const;

    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    QRectF localBounds() const override;

private:
    PixelBuffer::Ptr buffer_;
    struct Window {
        QSize pictureSize;
        QPoint origin;
    };
    std::optional<Window> window_;
    bool smoothing_ = false;
};

} // namespace rt
