#pragma once

#include "runtime/pixels/BlendMode.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace rt {

struct Filter;
class DisposalHold;

enum class Channel : std::uint8_t { Red = 1, Green = 2, Blue = 4, Alpha = 8 };

// Bit position of the channel's byte in a 0xAARRGGBB pixel; `unknownShift` for a value outside the enum.
int channelShift(Channel c, int unknownShift = 0);

// Straight (not premultiplied) 0xAARRGGBB.
using Argb = std::uint32_t;

inline constexpr Argb kOpaqueWhite = 0xFFFFFFFFu;
inline constexpr Argb kOpaqueBlack = 0xFF000000u;
inline constexpr Argb kTransparent = 0x00000000u;

struct PerlinOptions {
    double baseX = 1;
    double baseY = 1;
    int octaves = 1;
    int seed = 0;
    bool stitch = false;
    bool fractalNoise = false;
    int channels = 7; // a mask of Channel values
    bool grayScale = false;
    std::vector<QPointF> offsets; // one per octave; missing ones are (0, 0)
};

// Premultiplied ARGB32 pixels in native order (QImage::Format_ARGB32_Premultiplied), rows 64-byte aligned.
// Shared by every node that shows it; each write bumps the generation so caches know to recompute.
class PixelBuffer {
public:
    using Ptr = std::shared_ptr<PixelBuffer>;

    // Sizes are truncated to whole pixels; anything below 1 gives 1. `fill` is straight ARGB.
    static Ptr create(double width, double height, Argb fill = kTransparent);
    // As create, for a caller that writes every pixel itself: the pixels start undefined.
    static Ptr createForOverwrite(double width, double height);
    // Copies the picture, converting it to premultiplied ARGB32.
    static Ptr fromImage(const QImage& image);

    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    ~PixelBuffer();

    int width() const { return width_; }
    int height() const { return height_; }
    QRect rect() const { return QRect(0, 0, width_, height_); }

    // Releases the pixels; safe to call twice. A disposed buffer reads as transparent and draws nothing.
    void dispose();
    bool isDisposed() const { return data_ == nullptr; }

    std::uint64_t generation() const { return generation_; }
    // Call after writing through bits()/row()/qimage() directly.
    void touch() { ++generation_; }

    // Stride in pixels (rows are padded to 64 bytes).
    int stridePixels() const { return stride_; }
    std::uint32_t* row(int y) { return data_.get() + static_cast<std::ptrdiff_t>(y) * stride_; }
    const std::uint32_t* row(int y) const { return data_.get() + static_cast<std::ptrdiff_t>(y) * stride_; }
    std::uint32_t* bits() { return data_.get(); }
    const std::uint32_t* bits() const { return data_.get(); }

    // A QImage over the same memory, for QPainter; empty when disposed. Call touch() after painting.
    QImage qimage();
    QImage qimage() const;
    // A deep copy as a QImage (for encoding).
    QImage toImage() const;
    Ptr clone() const;

    Argb getPixel32(int x, int y) const; // 0 outside
    void setPixel32(int x, int y, Argb argb);
    std::vector<Argb> getPixels(QRect r) const; // straight ARGB, row by row, clipped to the buffer
    void setPixels(QRect r, std::span<const Argb> pixels);

    void fillRect(QRect r, Argb argb);
    void copyPixels(const PixelBuffer& source, QRect sourceRect, QPoint destPoint, bool mergeAlpha = false);
    void copyChannel(const PixelBuffer& source, QRect sourceRect, QPoint destPoint, Channel from, Channel to);

    // Draws a buffer through `matrix` with `alpha` (0..1), compositing with `mode`. ALPHA and ERASE change
    // only the pixels inside the transformed source bounds. A source that is this buffer is copied first.
    void draw(const PixelBuffer& source, const QTransform& matrix = {}, double alpha = 1.0,
              BlendMode mode = BlendMode::Normal, std::optional<QRect> clip = std::nullopt,
              bool smoothing = false);

    // Filters `sourceRect` of `source` into this buffer at `destPoint`, writing the affected rectangle.
    void applyFilter(const PixelBuffer& source, QRect sourceRect, QPoint destPoint, const Filter& filter);
    // The rectangle a filter writes when applied to `sourceRect`.
    static QRect generateFilterRect(QRect sourceRect, const Filter& filter);

    void perlinNoise(const PerlinOptions& options);

    // Exact quarter turns: 1 = 90° clockwise, 2 = 180°, 3 = 90° anticlockwise.
    Ptr rotatedQuarterTurns(int turns) const;

private:
    friend class DisposalHold;
    PixelBuffer(int width, int height);

    int width_ = 1;
    int height_ = 1;
    int stride_ = 16;
    struct PixelRelease {
        std::size_t bytes = 0;
        void operator()(std::uint32_t* p) const noexcept;
    };
    std::unique_ptr<std::uint32_t, PixelRelease> data_; // released by dispose()
    std::uint64_t generation_ = 0;
};

// While a hold lives, dispose() only hides the pixels of the buffers it protects: such a buffer reads as
// disposed, and the hold frees its pixels when it ends or gives them back with restore(), so a piece of
// work that fails half way can leave those buffers as it found them. One hold at a time, made and ended on
// the UI thread; other buffers are freed as ever.
class DisposalHold {
public:
    DisposalHold();
    ~DisposalHold();
    DisposalHold(const DisposalHold&) = delete;
    DisposalHold& operator=(const DisposalHold&) = delete;

    // The caller keeps the buffer alive while the hold lives, or its pixels go with it.
    void protect(const PixelBuffer& buffer);
    // Every protected buffer disposed since the hold began shows its pixels again.
    void restore();

private:
    friend class PixelBuffer;
    struct Kept {
        PixelBuffer* buffer;
        std::unique_ptr<std::uint32_t, PixelBuffer::PixelRelease> data;
    };
    static std::atomic<DisposalHold*>& active();
    // Takes the pixels of a protected buffer being disposed; false for any other buffer.
    bool keep(PixelBuffer& buffer);
    void forget(PixelBuffer& buffer);

    std::mutex mutex_; // buffers may end on the thread pool
    std::vector<const PixelBuffer*> protected_;
    std::vector<Kept> kept_;
};

// Premultiplies straight ARGB, and back (rounding to nearest).
std::uint32_t premultiply(Argb argb);
Argb unpremultiply(std::uint32_t pixel);

} // namespace rt
