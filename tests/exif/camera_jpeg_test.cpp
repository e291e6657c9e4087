/*
 * Checks that orientation and thumbnail can be read from the first 64 KiB of a JPEG laid out like
 * a camera's, and that Qt's own reader agrees on the orientation. cameraFile encodes a picture
 * with Qt, splits it after its JFIF segment and inserts an EXIF segment built by cameraBlock plus
 * two large comment segments. The parameterised test gives the EXIF classes only the first 65536
 * bytes but gives QImageReader the whole file, so both judge the same bytes.
 */
#include "API/exif/ExifInfo.h"
#include "API/exif/Orientation.h"
#include "exif/ExifBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace exiftest;

namespace {

std::vector<std::uint8_t> encodeJpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The ASSERT macros need a function returning void, so this is an EXPECT and a failed save
    // still returns whatever the buffer holds.
    EXPECT_TRUE(image.save(&buffer, "JPG", 90));
    return {bytes.begin(), bytes.end()};
}

// The EXIF block a camera writes: make, model, orientation, resolution, Exif details, and a thumbnail.
TiffBlock cameraBlock(Order order, int orientation, const std::vector<std::uint8_t>& thumbnail) {
    TiffBlock tiff(order);
    // Later offsets are unknown here, so 0x8769 is stored as 0 and patched once its directory
    // exists. The explicit string lengths keep the terminating NUL, as in 14 letters + 1 = 15.
    const std::uint32_t ifd0 = tiff.addIfd({
        asciiField(0x010F, std::string("Lumivex Optics\0", 15)),
        asciiField(0x0110, std::string("LX-1\0", 5)),
        shortField(0x0112, {orientation}),
        {0x011A, type::RATIONAL, {72, 1}, {}, {}, {}},
        {0x011B, type::RATIONAL, {72, 1}, {}, {}, {}},
        shortField(0x0128, {2}),
        asciiField(0x0132, std::string("2024:05:01 10:00:00\0", 20)),
        longField(0x8769, {0}),
    });
    const std::uint32_t exifIfd = tiff.addIfd({
        {0x829A, type::RATIONAL, {1, 60}, {}, {}, {}},
        {0x829D, type::RATIONAL, {28, 10}, {}, {}, {}},
        {0x9000, type::UNDEFINED, {}, "0220", {}, {}},
        {0x9204, type::SRATIONAL, {-1, 3}, {}, {}, {}},
        shortField(0xA001, {1}),
        longField(0xA002, {16}),
        longField(0xA003, {8}),
    });
    // Index 7 is the eighth field of IFD0, 0x8769; adding or removing a field before it means
    // changing the index.
    tiff.set32(TiffBlock::valueField(ifd0, 7), exifIfd);
    const std::uint32_t ifd1 = tiff.addIfd({
        shortField(0x0103, {6}),
        longField(0x0201, {0}),
        longField(0x0202, {std::int64_t(thumbnail.size())}),
    });
    tiff.set32(tiff.nextLink(ifd0), ifd1);
    // The thumbnail is appended before set32 runs, because arguments are evaluated first, and its
    // offset lands in entry 1, 0x0201.
    tiff.set32(TiffBlock::valueField(ifd1, 1), tiff.addBytes(thumbnail));
    return tiff;
}

void appendSegment(std::vector<std::uint8_t>& out, std::uint8_t marker, std::span<const std::uint8_t> body) {
    // The length counts its own two bytes but not the marker: 40000 bytes of body give 40002,
    // written as 0x9C 0x42. A body may hold at most 65533 bytes.
    const std::size_t length = body.size() + 2;
    out.insert(out.end(), {0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length)});
    out.insert(out.end(), body.begin(), body.end());
}

// SOI, the encoder's JFIF APP0 if kept, APP1 "Exif", comment padding past 64 KiB, then the encoded picture.
std::vector<std::uint8_t> cameraFile(Order order, int orientation, bool keepApp0) {
    const auto picture = encodeJpeg(16, 8);
    EXPECT_EQ(picture[2], 0xFF);
    EXPECT_EQ(picture[3], 0xE0);
    // The length field starts after SOI and the marker, 4 bytes in, and counts itself, so 4 + 16 =
    // 20 is the first byte after APP0.
    const std::size_t app0End = 4 + (picture[4] << 8 | picture[5]);
    EXPECT_EQ(app0End, 20u); // the accepted APP0 size

    std::vector<std::uint8_t> out{0xFF, 0xD8};
    if (keepApp0) out.insert(out.end(), picture.begin() + 2, picture.begin() + app0End);
    std::vector<std::uint8_t> app1{'E', 'x', 'i', 'f', 0, 0};
    const TiffBlock tiff = cameraBlock(order, orientation, encodeJpeg(4, 2));
    app1.insert(app1.end(), tiff.bytes().begin(), tiff.bytes().end());
    appendSegment(out, 0xE1, app1);
    const std::vector<std::uint8_t> padding(40000, 'p');
    appendSegment(out, 0xFE, padding);
    appendSegment(out, 0xFE, padding);
    out.insert(out.end(), picture.begin() + app0End, picture.end());
    return out;
}

QImageIOHandler::Transformations expectedTransformation(int orientation) {
    switch (orientation) {
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        // The suite passes 1, 3, 6 and 8, so only 1 gets here; a mirrored orientation would need a
        // case of its own.
        return QImageIOHandler::TransformationNone;
    }
}

class CameraJpeg : public testing::TestWithParam<std::tuple<int, Order, bool>> {};

TEST_P(CameraJpeg, OrientationFromTheFirst64KiB) {
    const auto [orientation, order, keepApp0] = GetParam();
    const auto file = cameraFile(order, orientation, keepApp0);
    ASSERT_GT(file.size(), 65536u);
    // The cut falls inside the second padding segment, so the head holds the whole EXIF block but
    // none of the picture's tables or scan data.
    const std::span<const std::uint8_t> head(file.data(), 65536);
    EXPECT_EQ(exif::readOrientation(head), orientation);

    const exif::ExifInfo info(head);
    ASSERT_NE(info.thumbnailData(), nullptr);
    QImage thumbnail;
    ASSERT_TRUE(
        thumbnail.loadFromData(info.thumbnailData()->data(), int(info.thumbnailData()->size()), "JPG"));
    EXPECT_EQ(thumbnail.size(), QSize(4, 2));
    EXPECT_EQ(*info.ifds()->primary()->get("Make"), exif::Value{std::string("Lumivex Optics")});
    EXPECT_EQ(*info.ifds()->exif()->get("ExposureBiasValue"), exif::Value{-1.0 / 3});

    // The file stays a valid JPEG whose orientation an independent decoder reads the same way.
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "JPG");
    EXPECT_EQ(reader.transformation(), expectedTransformation(orientation));
    // With the transform applied, orientations 6 and 8 would give 8x16 instead of the stored 16x8.
    reader.setAutoTransform(false);
    EXPECT_EQ(reader.read().size(), QSize(16, 8));
}

INSTANTIATE_TEST_SUITE_P(Exif, CameraJpeg,
                         testing::Combine(testing::Values(1, 3, 6, 8),
                                          testing::Values(Order::Little, Order::Big), testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as Orientation6_LE_App0; GoogleTest needs them
                             // unique and limited to letters, digits and underscores.
                             return "Orientation" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Order::Little ? "_LE" : "_BE") +
                                    (std::get<2>(info.param) ? "_App0" : "");
                         });

} // namespace
