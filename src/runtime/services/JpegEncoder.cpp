/*
 * Compresses premultiplied ARGB rows into an in-memory JPEG, one band of rows at a time.
 * encodeJpeg pulls each band from its row source and hands it to a Compressor, which must be
 * started once, given the rows from top to bottom and then finished. Library errors come back
 * through a jump, and encodeJpeg turns each failure into an empty result, so no partial JPEG gets
 * out.
 */
#include "runtime/services/JpegEncoder.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <new>

namespace rt {
namespace {

constexpr int kRowsPerCall = 32;
constexpr qsizetype kFirstChunk = 256 * 1024;

// The manager must stay the first member: the library hands back only a pointer to it, and jumpOut
// casts that to the whole struct to reach the jump buffer.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void keepQuiet(j_common_ptr) {}

// Compressed bytes go straight into the result, which grows by half again whenever it is full.
struct ByteSink {
    jpeg_destination_mgr manager;
    QByteArray* out;
};

ByteSink* sinkOf(j_compress_ptr info) {
    return reinterpret_cast<ByteSink*>(info->dest);
}

// Turns a failed allocation into false, since a C++ exception must not unwind through the
// library's C frames. The callers then raise the library's own error, which ends in jumpOut.
bool grow(QByteArray& out, qsizetype size) {
    try {
        out.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void startSink(j_compress_ptr info) {
    QByteArray& out = *sinkOf(info)->out;
    if (!grow(out, kFirstChunk)) ERREXIT(info, JERR_OUT_OF_MEMORY);
    info->dest->next_output_byte = reinterpret_cast<JOCTET*>(out.data());
    info->dest->free_in_buffer = static_cast<std::size_t>(out.size());
}

// The library calls this when the buffer is completely full, so the whole current size counts as
// used, whatever free_in_buffer says. Growth runs 256 KiB, 384 KiB, 576 KiB; the data may move, so
// the write pointer is rebuilt from the new start.
boolean growSink(j_compress_ptr info) {
    QByteArray& out = *sinkOf(info)->out;
    const qsizetype used = out.size();
    if (!grow(out, used + used / 2)) ERREXIT(info, JERR_OUT_OF_MEMORY);
    info->dest->next_output_byte = reinterpret_cast<JOCTET*>(out.data()) + used;
    info->dest->free_in_buffer = static_cast<std::size_t>(out.size() - used);
    return TRUE;
}

// Cuts the unused tail, so that the array's size becomes the JPEG's true length.
void endSink(j_compress_ptr info) {
    QByteArray& out = *sinkOf(info)->out;
    out.resize(out.size() - static_cast<qsizetype>(info->dest->free_in_buffer));
}

// The pixel density Qt's own writer records for a new picture, so files keep the same header.
int defaultDotsPerInch() {
    static const int dpi =
        static_cast<int>(std::lround(QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX() * 0.0254));
    return dpi;
}

// One compression, as baseline JFIF with the library's standard tables at the quality. Each step that calls
// the library sets its own jump target, because the library reports errors by jumping back.
class Compressor {
public:
    explicit Compressor(QByteArray& out) {
        info_.err = jpeg_std_error(&error_.manager);
        error_.manager.error_exit = jumpOut;
        error_.manager.output_message = keepQuiet;
        sink_.out = &out;
        sink_.manager.init_destination = startSink;
        sink_.manager.empty_output_buffer = growSink;
        sink_.manager.term_destination = endSink;
    }
    // info_ keeps pointers into error_ and sink_, which a copy would leave aimed at the old
    // object.
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    ~Compressor() {
        if (created_) jpeg_destroy_compress(&info_);
    }

    bool start(int width, int height, int quality) {
        if (setjmp(error_.jump)) return false;
        jpeg_create_compress(&info_);
        created_ = true;
        // Set only now because jpeg_create_compress clears the struct, apart from the error
        // manager.
        info_.dest = &sink_.manager;
        info_.image_width = static_cast<JDIMENSION>(width);
        info_.image_height = static_cast<JDIMENSION>(height);
        info_.input_components = 4;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        info_.in_color_space = JCS_EXT_BGRX; // ARGB32 words in memory; the alpha byte is skipped
#else
        info_.in_color_space = JCS_EXT_XRGB;
#endif
        // Needs the input colour space already set, and it resets density and quality, so those
        // follow it.
        jpeg_set_defaults(&info_);
        info_.density_unit = 1;
        info_.X_density = info_.Y_density = static_cast<UINT16>(defaultDotsPerInch());
        jpeg_set_quality(&info_, std::clamp(quality, 0, 100), TRUE);
        jpeg_start_compress(&info_, TRUE);
        return true;
    }

    bool write(RowBand band, int count) {
        // Translucent pixels are written with their straight colours, as a conversion to RGB32 gives them.
        QImage straight;
        if (!opaque(band, count)) {
            straight = QImage(reinterpret_cast<const uchar*>(band.first), width(), count, band.stride * 4,
                              QImage::Format_ARGB32_Premultiplied)
                           .convertToFormat(QImage::Format_RGB32);
            if (straight.isNull()) return false;
            // The band now points into straight, which therefore has to outlive writeRows.
            // Half-transparent red stored as 0x80400000 arrives there with a red near 128, not 64.
            band = {reinterpret_cast<const std::uint32_t*>(straight.constBits()),
                    static_cast<int>(straight.bytesPerLine() / 4)};
        }
        return writeRows(band, count);
    }

    bool finish() {
        if (setjmp(error_.jump)) return false;
        jpeg_finish_compress(&info_);
        return true;
    }

private:
    int width() const {
        return static_cast<int>(info_.image_width);
    }

    // ANDs the pixels together, so one alpha below 255 clears a bit of the top byte: 0xFF and 0x80
    // leave 0x80.
    bool opaque(RowBand band, int count) const {
        std::uint32_t all = 0xFF000000u;
        for (int y = 0; y < count; ++y) {
            const std::uint32_t* row = band.first + static_cast<std::ptrdiff_t>(y) * band.stride;
            for (int x = 0; x < width(); ++x)
                all &= row[x];
        }
        return all == 0xFF000000u;
    }

    bool writeRows(RowBand band, int count) {
        // A jump may land only in a function still running, so each library step sets it anew. It
        // skips destructors, which is why the QImage lives in write and this frame holds plain
        // data.
        if (setjmp(error_.jump)) return false;
        JSAMPROW rows[kRowsPerCall];
        for (int done = 0; done < count;) {
            const int n = std::min(kRowsPerCall, count - done);
            for (int i = 0; i < n; ++i)
                rows[i] = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(
                    band.first + static_cast<std::ptrdiff_t>(done + i) * band.stride));
            const auto written = jpeg_write_scanlines(&info_, rows, static_cast<JDIMENSION>(n));
            if (written == 0) return false;
            done += static_cast<int>(written);
        }
        return true;
    }

    jpeg_compress_struct info_{};
    ErrorJump error_{};
    ByteSink sink_{};
    bool created_ = false;
};

} // namespace

QByteArray JpegEncoder::encode(const PixelBuffer& pixels, int quality) {
    if (pixels.isDisposed()) return {};
    BufferRows rows(pixels);
    return encode(rows, quality);
}

QByteArray encodeJpeg(PictureRows& rows, int quality) {
    const int width = rows.width();
    const int height = rows.height();
    if (width < 1 || height < 1 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return {};
    QByteArray out;
    Compressor compressor(out);
    if (!compressor.start(width, height, quality)) return {};
    // At least one row, or the loop would never advance.
    const int band = std::max(1, rows.bandHeight());
    for (int y = 0; y < height; y += band) {
        const int count = std::min(band, height - y);
        const RowBand rowsHere = rows.band(y, count);
        if (rowsHere.first == nullptr || !compressor.write(rowsHere, count)) return {};
    }
    if (!compressor.finish()) return {};
    return out;
}

QByteArray encodeJpeg(const PixelBuffer& pixels, int quality) {
    if (pixels.isDisposed()) return {};
    BufferRows rows(pixels);
    return encodeJpeg(rows, quality);
}

} // namespace rt
