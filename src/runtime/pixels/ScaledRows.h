#pragma once

#include "runtime/pixels/AxisSampler.h"
#include "runtime/pixels/PictureRows.h"

#include <vector>

namespace rt {

// A buffer drawn smoothed or not through a scale-and-translate matrix over a backdrop colour, the pixels
// PixelBuffer::draw would give over a buffer filled with that colour. Rows are worked out when read, a band
// at a time on the thread pool, so the whole scaled picture never has to be held.
class ScaledRows final : public PictureRows {
public:
    ScaledRows(const PixelBuffer& source, const QTransform& matrix, int width, int height, Argb backdrop,
               bool smoothing);
    // Only the destination pixels of `area`, each the same as in the whole drawing; row 0 is its top row.
    ScaledRows(const PixelBuffer& source, const QTransform& matrix, QRect area, Argb backdrop,
               bool smoothing);

    int width() const override { return width_; }
    int height() const override { return height_; }
    RowBand band(int first, int count) override;
    int bandHeight() const override;

    // Every row straight into `dest`, which must be width × height; no pixel needs filling first.
    void writeInto(PixelBuffer& dest) const;

private:
    void produce(int first, int last, std::uint32_t* firstRow, int stride) const;

    QPoint origin_;
    int width_;
    int height_;
    std::uint32_t backdrop_;
    AxisSampler sampler_;
    std::vector<std::uint32_t> band_;
};

} // namespace rt
