/*
 * Feeds Exif data that is cut short, points past its end or decodes to too many values into the
 * full reading, exif::ExifInfo, and into exif::readOrientation. The helpers build a TIFF block,
 * wrap it with jpeg() and supply the bytes for named case tables, which the parameterized tests
 * run through. The two entry points answer the same damage differently: the constructor throws,
 * while readOrientation returns 0. A second table checks which orientation values come back as an
 * integer.
 */
#include "API/exif/ExifInfo.h"
#include "API/exif/Orientation.h"
#include "exif/ExifBuilder.h"

#include <gtest/gtest.h>

using namespace exiftest;

namespace {

constexpr std::uint16_t kOrientation = 0x0112, kExifPointer = 0x8769;

// Works on its own copy, so one whole block can serve several cases. n must not exceed the size,
// or the unsigned subtraction wraps to a huge length.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t n) {
    bytes.resize(bytes.size() - n);
    return bytes;
}

std::vector<std::uint8_t> block(const std::vector<Field>& ifd0, std::uint32_t next = 0) {
    TiffBlock tiff(Order::Little);
    tiff.addIfd(ifd0, next);
    return jpeg(tiff);
}

// Every block holds orientation 6 ahead of its fault, so a partial result would show as a 6.
std::vector<std::uint8_t> orientedThen(Field fault, std::uint32_t next = 0) {
    return block({shortField(kOrientation, {6}), std::move(fault)}, next);
}

std::vector<std::uint8_t> countTooLarge() {
    auto bytes = block({});
    // The directory starts 8 bytes into the TIFF block with its two-byte entry count, so these
    // bytes claim 65535 entries where none follow.
    bytes[kBase + 8] = bytes[kBase + 9] = 0xFF;
    return bytes;
}

// startFromEnd counts back from the end of the finished TIFF block: 4 with length 4 ends exactly
// on the last byte, 2 with length 100 runs past it.
std::vector<std::uint8_t> thumbnail(std::uint32_t startFromEnd, std::uint32_t length) {
    TiffBlock tiff(Order::Big);
    const std::uint32_t ifd0 = tiff.addIfd({shortField(kOrientation, {6})});
    const std::uint32_t ifd1 = tiff.addIfd({longField(0x0201, {1}), longField(0x0202, {length})});
    // Both patches wait for the second directory, because its offset and the final block size are
    // unknown before it is added.
    tiff.set32(tiff.nextLink(ifd0), ifd1);
    tiff.set32(TiffBlock::valueField(ifd1, 0), tiff.size() - startFromEnd);
    return jpeg(tiff);
}

struct EndCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<EndCase> endCases() {
    const auto whole = block({shortField(kOrientation, {6})});
    // The cuts are measured on a block with one entry: dropping 10 bytes removes the 4-byte link
    // and half of the 12-byte entry, dropping 2 leaves half of the link. The wrap cases use counts
    // whose byte size is exactly 2^32, such as 0x40000000 times 4, which 32-bit arithmetic would
    // turn into 0.
    return {
        {"Empty", {}},
        {"HalfSoi", {0xFF}},
        {"SoiOnly", {0xFF, 0xD8}},
        {"App1LengthCut", {0xFF, 0xD8, 0xFF, 0xE1, 0x00}},
        {"ExifHeaderCut", {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10, 'E', 'x'}},
        {"TiffHeaderCut", cut(whole, whole.size() - kBase - 6)},
        {"EntryCountTooLarge", countTooLarge()},
        {"EntryCut", cut(whole, 10)},
        {"NextLinkCut", cut(whole, 2)},
        {"ValueOffsetBeyondEnd", orientedThen({0x0110, type::ASCII, {}, {}, 10, 0xFFFFFF00})},
        {"TextRunsOverEnd", orientedThen({0x0110, type::ASCII, {}, {}, 100, 8})},
        {"HugeShortCount", orientedThen({0x0102, type::SHORT, {}, {}, 0xFFFFFFFF, 8})},
        {"LongCountWrapsIn32Bits", orientedThen({0x0102, type::LONG, {}, {}, 0x40000000, 8})},
        {"RationalCountWrapsIn32Bits", orientedThen({0x011A, type::RATIONAL, {}, {}, 0x20000000, 8})},
        {"Ifd1BeyondEnd", orientedThen(shortField(0x0100, {1}), 0xFFFFFFF0)},
        {"ExifPointerBeyondEnd", orientedThen(longField(kExifPointer, {5000}))},
        {"ExifPointerAtTopOfRange", orientedThen(longField(kExifPointer, {0xFFFFFFFF}))},
        {"ExifPointerHugeRational",
         orientedThen({kExifPointer, type::RATIONAL, {0xFFFFFFFF, 1}, {}, {}, {}})},
        {"ThumbnailCrossesEnd", thumbnail(2, 100)},
        {"ThumbnailLengthHuge", thumbnail(2, 0xFFFFFFFF)},
    };
}

class EndOfData : public testing::TestWithParam<EndCase> {};

TEST_P(EndOfData, FailsTheWholeReadingAndOrientationIsZero) {
    const EndCase& c = GetParam();
    EXPECT_THROW(exif::ExifInfo info(c.bytes), exif::EndOfDataError);
    EXPECT_EQ(exif::readOrientation(c.bytes), 0);
}

INSTANTIATE_TEST_SUITE_P(Exif, EndOfData, testing::ValuesIn(endCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndOfData, ThumbnailEndingOnTheLastByteIsRead) {
    const auto bytes = thumbnail(4, 4);
    const exif::ExifInfo info(bytes);
    ASSERT_NE(info.thumbnailData(), nullptr);
    EXPECT_EQ(info.thumbnailData()->size(), 4u);
    EXPECT_EQ(exif::readOrientation(bytes), 6);
}

// Thousands of entries sharing one large value would decode hundreds of millions of values.
TEST(ValueLimit, SharedDataStopsTheReadingWithinA64KiBBuffer) {
    TiffBlock tiff(Order::Little);
    std::vector<Field> fields{shortField(kOrientation, {6})};
    constexpr std::uint32_t kShared = 30000;
    // Header, entry count, 2001 entries of 12 bytes and the next link come to 24026, where the
    // shared bytes will land. The entries need this offset before the data is added, so the two
    // asserts below confirm it.
    const std::uint32_t dataAt = 8 + 2 + 12 * 2001 + 4;
    for (int i = 0; i < 2000; ++i)
        fields.push_back({0x927C, type::UNDEFINED, {}, {}, kShared, dataAt});
    ASSERT_EQ(tiff.addIfd(fields), 8u);
    ASSERT_EQ(tiff.addBytes(std::vector<std::uint8_t>(kShared, 0x55)), dataAt);
    const auto bytes = jpeg(tiff);
    ASSERT_LE(bytes.size(), 65536u);
    // 2000 entries of 30000 values make 60 million values out of about 54 KB, so the input's size
    // alone does not bound the work.
    EXPECT_THROW(exif::ExifInfo info(bytes), exif::ValueLimitError);
    EXPECT_EQ(exif::readOrientation(bytes), 0);
}

// A large maker note read through looping links still fits the limit: real files are never refused by it.
TEST(ValueLimit, LargeBlobThroughLoopingLinksIsRead) {
    TiffBlock tiff(Order::Big);
    // Offset 8 is this directory itself: the Exif pointer and the next link both lead back to it.
    // That holds only if the directory lands at 8, hence the assert.
    const std::uint32_t ifd0 = tiff.addIfd({shortField(kOrientation, {8}),
                                            longField(kExifPointer, {8}),
                                            {0x927C, type::UNDEFINED, {}, std::string(60000, 'm'), {}, {}}},
                                           8);
    ASSERT_EQ(ifd0, 8u);
    const auto bytes = jpeg(tiff);
    ASSERT_LE(bytes.size(), 65536u);
    const exif::ExifInfo info(bytes);
    ASSERT_NE(info.ifds()->exif(), nullptr);
    EXPECT_EQ(std::get<std::vector<std::uint32_t>>(*info.ifds()->exif()->get("MakerNote")).size(), 60000u);
    EXPECT_EQ(exif::readOrientation(bytes), 8);
}

struct OrientationCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int expected;
};

std::vector<OrientationCase> orientationCases() {
    TiffBlock big(Order::Big);
    big.addIfd({shortField(kOrientation, {3})});
    // A rational counts when it divides to a whole number, as 12/2 gives 6, while 6/0 is infinite
    // and gives 0. A list gives 0 even when its members agree, and -1 comes back as it is, without
    // a range check.
    return {
        {"ShortLittleEndian", block({shortField(kOrientation, {6})}), 6},
        {"ShortBigEndian", jpeg(big, true), 3},
        {"Mirrored", block({shortField(kOrientation, {5})}), 5},
        {"LongValue", block({longField(kOrientation, {8})}), 8},
        {"WholeRational", block({{kOrientation, type::RATIONAL, {12, 2}, {}, {}, {}}}), 6},
        {"SLongNegative", block({{kOrientation, type::SLONG, {-1}, {}, {}, {}}}), -1},
        {"InfiniteRational", block({{kOrientation, type::RATIONAL, {6, 0}, {}, {}, {}}}), 0},
        {"List", block({shortField(kOrientation, {6, 6})}), 0},
        {"Text", block({asciiField(kOrientation, "6")}), 0},
        {"Missing", block({shortField(0x0100, {640})}), 0},
        {"Zero", block({shortField(kOrientation, {0})}), 0},
        {"NotAccepted", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}, 0},
    };
}

class Orientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(Orientation, IsThePrimaryValueAsAnInteger) {
    EXPECT_EQ(exif::readOrientation(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Exif, Orientation, testing::ValuesIn(orientationCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
