#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/pixels/PixelBuffer.h"

#include <memory>

namespace rt {

// Shows a shared pixel buffer at its own pixel size; a null or disposed buffer draws nothing.
class Bitmap : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Bitmap>;
    static Ptr create(PixelBuffer::Ptr buffer = nullptr, bool smoothing = false) {
        return std::make_shared<Bitmap>(std::move(buffer), smoothing);
    }

    explicit Bitmap(PixelBuffer::Ptr buffer = nullptr, bool smoothing = false);

    const PixelBuffer::Ptr& bitmapData() const { return buffer_; }
    void setBitmapData(PixelBuffer::Ptr buffer);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    QRectF localBounds() const override;

private:
    PixelBuffer::Ptr buffer_;
    bool smoothing_ = false;
};

} // namespace rt
