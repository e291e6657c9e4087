/*
 * Holds the JPEG encoder to Qt's own image writer: for the same pixels and quality both must give
 * the same bytes, whether the encoder is handed a whole buffer or a source that yields a few rows
 * at a time. Sources without pixels must give an empty result.
 */
#include "runtime/pixels/PictureRows.h"
#include "runtime/services/JpegEncoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <random>

using namespace rt;

namespace {

PixelBuffer::Ptr picture(int w, int h, bool translucent) {
    auto b = PixelBuffer::create(w, h, kTransparent);
    std::mt19937 rng(3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = translucent ? rng() & 0xFF : 0xFF;
            // Red and green climb with x and y and wrap at 256, so x = 37 gives 259 & 0xFF = 3,
            // while blue is noise from 0 to 63. The fixed seed makes that noise the same on every
            // run.
            b->row(y)[x] =
                premultiply((a << 24) | ((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | (rng() & 0x3F));
        }
    return b;
}

// What Qt's own writer makes of the same pixels with their alpha dropped.
QByteArray qtJpeg(const PixelBuffer& pixels, int quality) {
    const QImage image = pixels.qimage().convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return out;
}

// Rows handed out a few at a time from a copy, as a scaled picture hands them out.
class FewRows final : public PictureRows {
public:
    FewRows(const PixelBuffer& pixels, int band) : pixels_(pixels), band_(band) {}
    int width() const override { return pixels_.width(); }
    int height() const override { return pixels_.height(); }
    int bandHeight() const override { return band_; }
    RowBand band(int first, int count) override {
        // The rows are packed back to back in copy_, which the next call overwrites, so a band may
        // be read only until then.
        copy_.assign(static_cast<std::size_t>(width()) * count, 0);
        for (int y = 0; y < count; ++y)
            std::copy_n(pixels_.row(first + y), width(), copy_.data() + y * width());
        return {copy_.data(), width()};
    }

private:
    const PixelBuffer& pixels_;
    int band_;
    std::vector<std::uint32_t> copy_;
};

TEST(JpegEncoder, WritesTheSameFileAsQtsWriterFromBuffersAndBands) {
    struct Row {
        int w, h, quality;
        bool translucent;
    };
    for (const Row& r : {Row{64, 48, 80, false}, Row{101, 37, 80, true}, Row{17, 250, 100, false},
                         Row{333, 9, 0, false}, Row{1, 1, 80, false}}) {
        const auto pixels = picture(r.w, r.h, r.translucent);
        const QByteArray want = qtJpeg(*pixels, r.quality);
        // Without this, an encoder that fails would match a writer that fails, both being empty.
        ASSERT_FALSE(want.isEmpty());
        EXPECT_EQ(encodeJpeg(*pixels, r.quality), want) << r.w << "x" << r.h;
        // Bands of 7 rows do not line up with the 8-row blocks of JPEG, and none of the heights
        // above divides by 7, so a short band is left at the end.
        FewRows bands(*pixels, 7);
        EXPECT_EQ(encodeJpeg(bands, r.quality), want) << r.w << "x" << r.h << " in bands";
    }
}

TEST(JpegEncoder, FailsCleanlyWithoutPixels) {
    auto pixels = picture(8, 8, false);
    pixels->dispose();
    EXPECT_TRUE(encodeJpeg(*pixels, 80).isEmpty());

    // Here the size is valid, but band() hands back an empty RowBand.
    class NoRows final : public PictureRows {
    public:
        int width() const override { return 8; }
        int height() const override { return 8; }
        RowBand band(int, int) override { return {}; }
    } none;
    EXPECT_TRUE(encodeJpeg(none, 80).isEmpty());
}

} // namespace
