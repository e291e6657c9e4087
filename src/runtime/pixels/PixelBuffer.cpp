/*
 * Holds a picture as premultiplied ARGB32 in padded rows and converts to and from straight ARGB
 * where single pixels, lists or channels go in and out. Rectangles are clipped to the buffer
 * before rows are touched, and the editing methods raise the generation counter once they have
 * changed something. Disposing empties the pixel pointer, which the other methods test first.
 * While a DisposalHold is active, the pixels of protected buffers move into it instead of being
 * freed, and restore() hands them back.
 */
#include "runtime/pixels/PixelBuffer.h"

#include "runtime/pixels/Compositing.h"
#include "runtime/pixels/PixelMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace rt {
namespace {

// Keeps width × height × 4 well inside what one allocation and QImage can address.
constexpr int kMaxSide = 1 << 15;

// Fractions are dropped: 10.9 gives 10, and 0.5 gives 1. The limit is applied before the cast,
// since converting a double beyond int's range is undefined.
int wholePixels(double v) {
    if (!(v >= 1.0)) return 1; // also NaN
    return static_cast<int>(std::min<double>(std::trunc(v), kMaxSide));
}

// Widened before multiplying, because the largest buffer, 32768 × 32768 × 4 bytes, is far beyond
// an int.
std::size_t byteSize(int stride, int height) {
    return static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) * sizeof(std::uint32_t);
}

} // namespace

int channelShift(Channel c, int unknownShift) {
    switch (c) {
    case Channel::Blue:
        return 0;
    case Channel::Green:
        return 8;
    case Channel::Red:
        return 16;
    case Channel::Alpha:
        return 24;
    }
    return unknownShift;
}

// scalePixel() scales the alpha byte too, so that byte is replaced by the original: 0x80FF0000
// becomes 0x80800000. Zero alpha drops the colour for good.
std::uint32_t premultiply(Argb argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (scalePixel(argb, a) & 0x00FFFFFFu) | (a << 24);
}

// Adding half the alpha rounds the division: 50 at alpha 128 gives 100. The limit of 255 keeps a
// colour above its alpha from spilling into the next channel. Low alphas keep little colour
// detail; at alpha 1 a valid channel can only come back as 0 or 255.
Argb unpremultiply(std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    if (a == 255) return pixel;
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        const std::uint32_t c = (pixel >> shift) & 0xFF;
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

void PixelBuffer::PixelRelease::operator()(std::uint32_t* p) const noexcept {
    releasePixels(p, bytes);
}

// The stride is the width rounded up to a multiple of 16 pixels, so 100 becomes 112. Each
// initializer uses earlier members, so the declaration order of these members matters. No pixel is
// written here; that is left to the factories.
PixelBuffer::PixelBuffer(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)),
      stride_((width_ + 15) & ~15),
      data_(allocatePixels(byteSize(stride_, height_)), PixelRelease{byteSize(stride_, height_)}) {}

// A hold stores plain pointers to buffers, so it must drop this one before restore() could write
// through it.
PixelBuffer::~PixelBuffer() {
    if (DisposalHold* hold = DisposalHold::active().load()) hold->forget(*this);
}

PixelBuffer::Ptr PixelBuffer::create(double width, double height, Argb fill) {
    Ptr b(new PixelBuffer(wholePixels(width), wholePixels(height)));
    const std::uint32_t p = premultiply(fill);
    std::fill_n(b->data_.get(), static_cast<std::size_t>(b->stride_) * b->height_, p);
    return b;
}

// Only the padding is cleared. The visible pixels are the caller's to write before reading them.
PixelBuffer::Ptr PixelBuffer::createForOverwrite(double width, double height) {
    Ptr b(new PixelBuffer(wholePixels(width), wholePixels(height)));
    if (b->stride_ > b->width_)
        for (int y = 0; y < b->height_; ++y)
            std::fill(b->row(y) + b->width_, b->row(y) + b->stride_, 0u);
    return b;
}

PixelBuffer::Ptr PixelBuffer::fromImage(const QImage& image) {
    if (image.isNull()) return create(1, 1, kTransparent);
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Ptr b(new PixelBuffer(src.width(), src.height()));
    // Copied row by row, as the image's stride may differ. The bounds are the new buffer's, so an
    // image beyond the size limit is cropped.
    for (int y = 0; y < b->height_; ++y) {
        std::memcpy(b->row(y), src.constScanLine(y), static_cast<std::size_t>(b->width_) * 4);
        std::fill(b->row(y) + b->width_, b->row(y) + b->stride_, 0u);
    }
    return b;
}

void PixelBuffer::dispose() {
    if (!data_) return;
    DisposalHold* hold = DisposalHold::active().load();
    // keep() moves the pixels out when it returns true, so the pointer is empty on both paths.
    if (!hold || !hold->keep(*this)) data_.reset();
    ++generation_;
}

// The image shares this buffer's memory: it must not be used after the pixels are released, and
// painting on it does not raise the generation.
QImage PixelBuffer::qimage() {
    if (!data_) return {};
    return QImage(reinterpret_cast<uchar*>(data_.get()), width_, height_, stride_ * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

QImage PixelBuffer::qimage() const {
    if (!data_) return {};
    return QImage(reinterpret_cast<const uchar*>(data_.get()), width_, height_, stride_ * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

QImage PixelBuffer::toImage() const {
    if (!data_) return {};
    return qimage().copy();
}

PixelBuffer::Ptr PixelBuffer::clone() const {
    Ptr b(new PixelBuffer(width_, height_));
    if (data_) {
        // Equal widths give equal strides, so one copy covers rows and padding together.
        std::memcpy(b->data_.get(), data_.get(), static_cast<std::size_t>(stride_) * height_ * 4);
    } else {
        std::fill_n(b->data_.get(), static_cast<std::size_t>(b->stride_) * b->height_, 0u);
    }
    return b;
}

Argb PixelBuffer::getPixel32(int x, int y) const {
    if (!data_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(row(y)[x]);
}

void PixelBuffer::setPixel32(int x, int y, Argb argb) {
    if (!data_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[x] = premultiply(argb);
    ++generation_;
}

// The list covers the clipped rectangle only: a request 4 wide with 2 columns inside yields 2
// values a row. setPixels() differs, reading its list by the full rectangle.
std::vector<Argb> PixelBuffer::getPixels(QRect r) const {
    std::vector<Argb> out;
    r = r.intersected(rect());
    if (!data_ || r.isEmpty()) return out;
    out.reserve(static_cast<std::size_t>(r.width()) * r.height());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const std::uint32_t* p = row(y);
        for (int x = r.left(); x <= r.right(); ++x)
            out.push_back(unpremultiply(p[x]));
    }
    return out;
}

void PixelBuffer::setPixels(QRect r, std::span<const Argb> pixels) {
    if (!data_ || r.isEmpty()) return;
    const QRect inside = r.intersected(rect());
    if (inside.isEmpty()) return;
    const std::size_t w = static_cast<std::size_t>(r.width());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y - r.top()) * w;
        std::uint32_t* p = row(y);
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Counted from the unclipped corner: with r starting at x = −2, the pixel at x = 0
            // takes the third value of its row.
            const std::size_t i = rowStart + static_cast<std::size_t>(x - r.left());
            if (i >= pixels.size()) {
                // The list ran out, but earlier pixels may already have changed.
                ++generation_;
                return;
            }
            p[x] = premultiply(pixels[i]);
        }
    }
    ++generation_;
}

void PixelBuffer::fillRect(QRect r, Argb argb) {
    r = r.intersected(rect());
    if (!data_ || r.isEmpty()) return;
    const std::uint32_t p = premultiply(argb);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(row(y) + r.left(), r.width(), p);
    ++generation_;
}

void PixelBuffer::copyPixels(const PixelBuffer& source, QRect sourceRect, QPoint destPoint, bool mergeAlpha) {
    if (!data_ || source.isDisposed()) return;
    if (&source == this) {
        // Reading from a copy keeps overlapping areas from picking up pixels already written. The
        // nested call sees a different source, so it goes no deeper, and it raises the generation
        // itself.
        const Ptr copy = clone();
        copyPixels(*copy, sourceRect, destPoint, mergeAlpha);
        return;
    }
    // Clip the source rectangle to the source, then the shifted one to this buffer.
    QRect src = sourceRect.intersected(source.rect());
    // The shift uses the unclipped corner, so pixels keep their place: a source starting at x = −5
    // and sent to 10 is clipped to 0 and lands at 15.
    QRect dst = src.translated(destPoint - sourceRect.topLeft()).intersected(rect());
    if (dst.isEmpty()) return;
    src = dst.translated(sourceRect.topLeft() - destPoint);
    for (int y = 0; y < dst.height(); ++y) {
        std::uint32_t* d = row(dst.top() + y) + dst.left();
        const std::uint32_t* s = source.row(src.top() + y) + src.left();
        if (mergeAlpha) {
            for (int x = 0; x < dst.width(); ++x)
                d[x] = sourceOver(d[x], s[x]);
        } else {
            std::memcpy(d, s, static_cast<std::size_t>(dst.width()) * 4);
        }
    }
    ++generation_;
}

void PixelBuffer::copyChannel(const PixelBuffer& source, QRect sourceRect, QPoint destPoint, Channel from,
                              Channel to) {
    if (!data_ || source.isDisposed()) return;
    if (&source == this) {
        const Ptr copy = clone();
        copyChannel(*copy, sourceRect, destPoint, from, to);
        return;
    }
    QRect src = sourceRect.intersected(source.rect());
    QRect dst = src.translated(destPoint - sourceRect.topLeft()).intersected(rect());
    if (dst.isEmpty()) return;
    src = dst.translated(sourceRect.topLeft() - destPoint);
    const int fromShift = channelShift(from);
    const int toShift = channelShift(to);
    for (int y = 0; y < dst.height(); ++y) {
        std::uint32_t* d = row(dst.top() + y) + dst.left();
        const std::uint32_t* s = source.row(src.top() + y) + src.left();
        for (int x = 0; x < dst.width(); ++x) {
            // Channels are exchanged as straight values, since stored colours are scaled by their
            // own pixel's alpha. A new alpha therefore rescales the colours, and a colour written
            // to a fully transparent pixel is lost.
            const std::uint32_t value = (unpremultiply(s[x]) >> fromShift) & 0xFF;
            const Argb straight = unpremultiply(d[x]);
            d[x] = premultiply((straight & ~(0xFFu << toShift)) | (value << toShift));
        }
    }
    ++generation_;
}

// Turns are clockwise and may be negative: −1 becomes 3. With one turn the top-left pixel lands at
// the top right. A disposed buffer gives a transparent one of the turned size.
PixelBuffer::Ptr PixelBuffer::rotatedQuarterTurns(int turns) const {
    turns = ((turns % 4) + 4) % 4;
    if (!data_) return create(turns % 2 ? height_ : width_, turns % 2 ? width_ : height_, kTransparent);
    if (turns == 0) return clone();
    const int w = width_;
    const int h = height_;
    Ptr out(new PixelBuffer(turns % 2 ? h : w, turns % 2 ? w : h));
    std::fill_n(out->data_.get(), static_cast<std::size_t>(out->stride_) * out->height_, 0u);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = row(y);
        for (int x = 0; x < w; ++x) {
            switch (turns) {
            case 1:
                out->row(x)[h - 1 - y] = s[x];
                break;
            case 2:
                out->row(h - 1 - y)[w - 1 - x] = s[x];
                break;
            default:
                out->row(w - 1 - x)[y] = s[x];
                break;
            }
        }
    }
    return out;
}

std::atomic<DisposalHold*>& DisposalHold::active() {
    static std::atomic<DisposalHold*> hold{nullptr};
    return hold;
}

DisposalHold::DisposalHold() {
    active().store(this);
}

DisposalHold::~DisposalHold() {
    DisposalHold* self = this;
    // Clears the slot only if this hold is still the active one, so a hold created later stays in
    // place. Pixels not restored by now are released with the hold.
    active().compare_exchange_strong(self, nullptr);
}

void DisposalHold::protect(const PixelBuffer& buffer) {
    const std::lock_guard lock(mutex_);
    // An already disposed buffer has no pixels to save.
    if (!buffer.isDisposed()) protected_.push_back(&buffer);
}

bool DisposalHold::keep(PixelBuffer& buffer) {
    const std::lock_guard lock(mutex_);
    if (std::find(protected_.begin(), protected_.end(), &buffer) == protected_.end()) return false;
    kept_.push_back({&buffer, std::move(buffer.data_)});
    return true;
}

void DisposalHold::forget(PixelBuffer& buffer) {
    const std::lock_guard lock(mutex_);
    std::erase(protected_, &buffer);
    std::erase_if(kept_, [&](const Kept& k) { return k.buffer == &buffer; });
}

// The protected list is left alone, so the same buffers can be disposed and restored again.
void DisposalHold::restore() {
    const std::lock_guard lock(mutex_);
    for (Kept& k : kept_) {
        k.buffer->data_ = std::move(k.data);
        k.buffer->touch();
    }
    kept_.clear();
}

} // namespace rt
