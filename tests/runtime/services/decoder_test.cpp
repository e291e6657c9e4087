/*
 * Feeds pictures encoded in memory to decodePicture and to the asynchronous DesktopImageDecoder,
 * so no sample files are needed. Damaged inputs are made by cutting the encoded bytes or rewriting
 * the declared size, and must yield no pixels and an error text. Valid ones are checked for size,
 * reduction and colour. The asynchronous tests run the event loop themselves, because answers
 * arrive through it on the calling thread.
 */
#include "runtime/services/DesktopImageDecoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QImageWriter>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray encoded(int w, int h, const char* format, bool progressive = false) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Matters to the JPEG rows, where it splits the picture into several scans.
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// The same file declaring another size (the frame header of a JPEG, IHDR of a PNG).
QByteArray declaring(QByteArray bytes, unsigned w, unsigned h) {
    if (bytes.startsWith("\xFF\xD8")) {
        // Finds the frame header of a baseline JPEG. A progressive one uses FF C2 instead, so it
        // must not be passed here.
        const qsizetype sof = bytes.indexOf(QByteArrayView("\xFF\xC0", 2));
        // Marker, length and precision take five bytes; then come height and width, high byte
        // first. 20000 is 0x4E20, written as 4E 20.
        bytes[sof + 5] = char(h >> 8), bytes[sof + 6] = char(h), bytes[sof + 7] = char(w >> 8),
                    bytes[sof + 8] = char(w);
    } else {
        // The eight-byte signature plus the chunk's length and type put the width at byte 16 and
        // the height at byte 20, each four bytes, high byte first.
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = char(w >> (24 - 8 * i));
            bytes[20 + i] = char(h >> (24 - 8 * i));
        }
    }
    return bytes;
}

struct HostileRow {
    const char* name;
    // A function rather than the bytes, so that encoding happens when the test runs and not while
    // the table is initialised.
    std::function<QByteArray()> bytes;
};

const HostileRow kHostile[] = {
    {"empty", [] { return QByteArray(); }},
    {"text", [] { return QByteArray("just some words, no picture here at all"); }},
    {"gif", [] { return QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14); }},
    {"jpeg_signature_only", [] { return QByteArray("\xFF\xD8\xFF", 3); }},
    {"truncated_jpeg", [] { return encoded(64, 48, "jpeg").left(300); }},
    {"jpeg_cut_in_its_scan", [] { return encoded(64, 48, "jpeg").chopped(40); }},
    {"progressive_jpeg_cut_in_a_scan", [] { return encoded(64, 48, "jpeg", true).chopped(40); }},
    {"progressive_jpeg_cut_between_scans",
     [] {
         const QByteArray full = encoded(64, 48, "jpeg", true);
         // Cutting at the last start-of-scan marker leaves the earlier scans whole, so the data
         // ends on a clean boundary with a scan missing.
         return full.left(full.lastIndexOf(QByteArrayView("\xFF\xDA", 2)));
     }},
    {"truncated_png", [] { return encoded(64, 48, "png").chopped(20); }},
    {"png_header_only", [] { return encoded(64, 48, "png").left(33); }},
    {"huge_jpeg", [] { return declaring(encoded(64, 48, "jpeg"), 20000, 20000); }},
    {"huge_png", [] { return declaring(encoded(64, 48, "png"), 20000, 20000); }},
    {"jpeg_zero_size", [] { return declaring(encoded(64, 48, "jpeg"), 0, 48); }},
};

class HostileInput : public ::testing::TestWithParam<HostileRow> {};

// Whole scans with only the end marker missing decode as the whole file does.
TEST(JpegWithoutEndMarker, OpensAsTheWholeFileDoes) {
    for (const bool progressive : {false, true}) {
        const QByteArray full = encoded(64, 48, "jpeg", progressive);
        ASSERT_TRUE(full.endsWith("\xFF\xD9"));
        QString error;
        // Drops just the two bytes of the end marker. Unlike the 40-byte cuts in the table, no
        // picture data is lost, so this has to succeed.
        const rt::DecodedImage cut = rt::decodePicture(full.chopped(2), {}, &error);
        ASSERT_NE(cut.pixels, nullptr) << error.toStdString();
        const rt::DecodedImage whole = rt::decodePicture(full, {}, nullptr);
        ASSERT_NE(whole.pixels, nullptr);
        EXPECT_EQ(cut.fullSize, QSize(64, 48));
        EXPECT_EQ(cut.pixels->getPixels(cut.pixels->rect()), whole.pixels->getPixels(whole.pixels->rect()))
            << (progressive ? "progressive" : "baseline");
    }
}

TEST_P(HostileInput, FailsCleanly) {
    QString error;
    const rt::DecodedImage image = rt::decodePicture(GetParam().bytes(), {}, &error);
    EXPECT_EQ(image.pixels, nullptr);
    // A failure has to be explained as well as reported: null pixels without a message would not
    // pass.
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileInput, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// One decode request and the size it should give; a maxSide of 0 asks for no reduction.
struct ScaleRow {
    const char* format;
    int w, h, maxSide;
    QSize expected;
};

class DecodeScale : public ::testing::TestWithParam<ScaleRow> {};

// The expected sizes are halvings that keep the longer side at or above maxSide. For 2000 and 400,
// a quarter gives 500 while an eighth would give 250, so a quarter is used; for 1001, even a half
// falls short and the size stays. Fractions round up: 1001 x 10 at an eighth becomes 126 x 2. A
// PNG is not reduced.
TEST_P(DecodeScale, ReducesJpegOnlyWhereNothingIsLost) {
    const ScaleRow r = GetParam();
    QString error;
    const rt::DecodedImage image = rt::decodePicture(encoded(r.w, r.h, r.format), {r.maxSide}, &error);
    ASSERT_NE(image.pixels, nullptr) << error.toStdString();
    EXPECT_EQ(QSize(image.pixels->width(), image.pixels->height()), r.expected);
    // fullSize reports the stored size even when the pixels are reduced.
    EXPECT_EQ(image.fullSize, QSize(r.w, r.h));
    EXPECT_EQ(image.reducedScale, r.expected != QSize(r.w, r.h));
}

INSTANTIATE_TEST_SUITE_P(Rows, DecodeScale,
                         ::testing::Values(ScaleRow{"jpeg", 2000, 1000, 0, {2000, 1000}},
                                           ScaleRow{"jpeg", 2000, 1000, 400, {500, 250}},
                                           ScaleRow{"jpeg", 2000, 1000, 1000, {1000, 500}},
                                           ScaleRow{"jpeg", 2000, 1000, 1001, {2000, 1000}},
                                           ScaleRow{"jpeg", 1001, 10, 100, {126, 2}},
                                           ScaleRow{"png", 2000, 1000, 400, {2000, 1000}}));

TEST(DecodePicture, KeepsPixelsAsStored) {
    const rt::DecodedImage image = rt::decodePicture(encoded(64, 48, "png"), {}, nullptr);
    ASSERT_NE(image.pixels, nullptr);
    // Pixel (10, 20) was written as red 10, green 20, blue 128, and PNG is lossless, so it matches
    // exactly.
    EXPECT_EQ(image.pixels->getPixel32(10, 20), 0xFF0A1480u);
}

// Processes events until the condition holds or the time runs out. The condition is checked once
// more at the end, so one met just at the deadline still counts.
bool runUntil(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}

TEST(DesktopDecoder, AnswersLaterOnTheCallingThread) {
    rt::DesktopImageDecoder decoder;
    QObject context;
    int done = 0, failed = 0;
    rt::DecodeToken seen = 0;
    const rt::DecodeToken good = decoder.decode(
        encoded(32, 16, "jpeg"), {}, &context,
        [&](rt::DecodeToken t, const rt::DecodedImage& image) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            EXPECT_EQ(image.pixels->width(), 32);
            seen = t;
            ++done;
        },
        [&](rt::DecodeToken, const QString&) { ++failed; });
    decoder.decode(
        QByteArray("not a picture"), {}, &context, [&](rt::DecodeToken, const rt::DecodedImage&) { ++done; },
        [&](rt::DecodeToken, const QString&) { ++failed; });
    // No events have been processed since the calls, so neither callback may have run yet.
    EXPECT_EQ(done + failed, 0); // never inside the call
    EXPECT_TRUE(decoder.isPending());
    ASSERT_TRUE(runUntil([&] { return !decoder.isPending(); }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
    // The callback receives the token that decode returned, which lets a caller match answers to
    // requests.
    EXPECT_EQ(seen, good);
}

TEST(DesktopDecoder, CancelledOrOrphanedRequestsAnswerNoOne) {
    rt::DesktopImageDecoder decoder;
    int answers = 0;
    auto done = [&](rt::DecodeToken, const rt::DecodedImage&) { ++answers; };
    auto failed = [&](rt::DecodeToken, const QString&) { ++answers; };
    QObject context;
    const rt::DecodeToken stale = decoder.decode(encoded(32, 16, "png"), {}, &context, done, failed);
    auto closed = std::make_unique<QObject>();
    decoder.decode(encoded(32, 16, "png"), {}, closed.get(), done, failed);
    // Both requests are dropped before events are processed: one by its token, the other by
    // destroying its context object.
    decoder.cancel(stale);
    closed.reset();
    const rt::DecodeToken current = decoder.decode(encoded(8, 8, "png"), {}, &context, done, failed);
    EXPECT_NE(current, stale);
    ASSERT_TRUE(runUntil([&] { return answers == 1 && !decoder.isPending(); }));
    // Leaves time for a late answer from a dropped request to arrive, which would raise the count
    // above 1.
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 1);
}

} // namespace
