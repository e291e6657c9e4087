/*
 * Checks which marker arrangements at the start of a JPEG the Exif reader takes, and that it finds
 * the TIFF header and byte order there. Most cases alter or extend a block that holds one empty
 * directory. A refused arrangement still constructs an ExifInfo, whose parts are then null,
 * instead of throwing.
 */
#include "API/exif/ExifInfo.h"
#include "exif/ExifBuilder.h"

#include <gtest/gtest.h>

using namespace exiftest;

namespace {

struct LayoutCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool accepted;
    std::uint64_t base = 0;
    exif::Endian endian = exif::Endian::Big;
};

std::vector<std::uint8_t> emptyIfd(Order order, std::optional<std::uint16_t> word = {}) {
    TiffBlock tiff(order, word);
    tiff.addIfd({});
    return jpeg(tiff);
}

// Offsets 4 and 5 are the length only while APP1 directly follows the two SOI bytes; with APP0 in
// front they belong to that segment.
std::vector<std::uint8_t> withApp1Length(std::vector<std::uint8_t> bytes, std::uint8_t hi, std::uint8_t lo) {
    bytes[4] = hi;
    bytes[5] = lo;
    return bytes;
}

std::vector<std::uint8_t> insertAfterSoi(std::vector<std::uint8_t> bytes, std::vector<std::uint8_t> segment) {
    bytes.insert(bytes.begin() + 2, segment.begin(), segment.end());
    return bytes;
}

std::vector<LayoutCase> layoutCases() {
    const auto le = emptyIfd(Order::Little);
    TiffBlock tiff(Order::Little);
    tiff.addIfd({});
    std::vector<std::uint8_t> app0Long{0xFF, 0xE0, 0x00, 0x12};
    app0Long.resize(20, 0); // marker and 18 bytes: its APP1 would sit at offset 22
    std::vector<std::uint8_t> xmp{0xFF, 0xE1, 0x00, 0x20};
    for (char c : std::string("http://ns.adobe.com/xap/1.0/"))
        xmp.push_back(static_cast<std::uint8_t>(c));
    xmp.push_back(0);
    std::vector<std::uint8_t> badHeader = le;
    // Byte 11 is the last of the six Exif header bytes, which sit at 6 to 11 ahead of the TIFF
    // header.
    badHeader[11] = 0x01;
    const auto withApp0 = jpeg(tiff, true);
    // Copies the 18 APP0 bytes, offsets 2 to 19, so the segment stands twice before APP1.
    const auto twoApp0 = insertAfterSoi(withApp0, {withApp0.begin() + 2, withApp0.begin() + 20});

    // One byte that is not 0xFF is enough for a refusal, so NotFFFirst yields null parts although
    // the input ends there. The two APP1 length cases are accepted at the same base as the
    // unaltered block, so the declared length plays no part.
    return {
        {"LittleEndian", le, true, kBase, exif::Endian::Little},
        {"BigEndian", emptyIfd(Order::Big), true, kBase, exif::Endian::Big},
        {"ZeroOrderWordReadsBigEndian", emptyIfd(Order::Big, 0x0000), true, kBase, exif::Endian::Big},
        {"App0Skipped", jpeg(tiff, true), true, kBaseAfterApp0, exif::Endian::Little},
        {"App1LengthZeroIgnored", withApp1Length(le, 0, 0), true, kBase, exif::Endian::Little},
        {"App1LengthHugeIgnored", withApp1Length(le, 0xFF, 0xFF), true, kBase, exif::Endian::Little},
        {"App0LongerBody", insertAfterSoi(le, app0Long), false},
        {"TwoApp0", twoApp0, false},
        {"XmpBeforeExif", insertAfterSoi(le, xmp), false},
        {"OtherMarkerFirst", insertAfterSoi(le, {0xFF, 0xDB, 0x00, 0x02}), false},
        {"ExifHeaderWrong", badHeader, false},
        {"Png", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D}, false},
        {"NotFFFirst", {0x00}, false},
    };
}

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, AcceptsOnlyTheFixedMarkerArrangement) {
    const LayoutCase& c = GetParam();
    const exif::ExifInfo info(c.bytes);
    if (!c.accepted) {
        EXPECT_EQ(info.tiffHeader(), nullptr);
        EXPECT_EQ(info.ifds(), nullptr);
        EXPECT_EQ(info.thumbnailData(), nullptr);
        return;
    }
    ASSERT_NE(info.tiffHeader(), nullptr);
    EXPECT_EQ(info.tiffHeader()->position(), c.base);
    EXPECT_EQ(info.tiffHeader()->endian(), c.endian);
    ASSERT_NE(info.ifds(), nullptr);
    EXPECT_NE(info.ifds()->primary(), nullptr);
    EXPECT_EQ(info.ifds()->thumbnail(), nullptr);
    EXPECT_EQ(info.thumbnailData(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Exif, Layout, testing::ValuesIn(layoutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
