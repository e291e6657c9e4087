/*
 * Checks how tag numbers turn into names, and that one number can mean different things in
 * different directories. nameIn reads a single bare directory with a chosen tag set; the later
 * tests go through ExifInfo, where the link that leads to a directory decides its set. A number
 * the set does not hold still yields an entry, under a name made from the number.
 */
#include "API/exif/ExifInfo.h"
#include "exif/ExifBuilder.h"

#include <gtest/gtest.h>

using namespace exiftest;

namespace {

struct NameCase {
    const exif::TagSet* set;
    std::uint16_t tag;
    const char* name;
};

// Reads one directory with the given set, the way the reader reads each of its five.
std::string nameIn(const exif::TagSet& set, std::uint16_t tag) {
    TiffBlock tiff(Order::Little);
    const std::uint32_t at = tiff.addIfd({shortField(tag, {1})});
    // The bytes are a bare TIFF block without the JPEG wrapper, so the directory's offset is also
    // its stream position. Byte order and position have to be set before the IFD is constructed
    // from the stream.
    exif::ByteStream stream(tiff.bytes());
    stream.setEndian(exif::Endian::Little);
    stream.seek(at);
    exif::ValueBudget budget;
    const exif::IFD ifd(stream, set, 0, budget);
    // The entry holds 1 because a lone zero is not stored, and has() would then not find the name.
    EXPECT_TRUE(ifd.has(ifd.entries()[0].tagName()));
    return ifd.entries()[0].tagName();
}

class Naming : public testing::TestWithParam<NameCase> {};

TEST_P(Naming, LooksUpTheDirectorysOwnSetOnly) {
    const NameCase& c = GetParam();
    EXPECT_EQ(nameIn(*c.set, c.tag), c.name);
}

// The fallback name prints the number in lowercase hex without leading zeros: 0x0112 becomes 0x112
// in the Exif set, and 0x0000 becomes 0x0 in the primary set.
INSTANTIATE_TEST_SUITE_P(
    Exif, Naming,
    testing::Values(NameCase{&exif::Tags_PRIMARY::data, 0x0112, "Orientation"},
                    NameCase{&exif::Tags_PRIMARY::data, 0x829a, "UnknownTag_0x829a"},
                    NameCase{&exif::Tags_PRIMARY::data, 0x0002, "UnknownTag_0x2"},
                    NameCase{&exif::Tags_PRIMARY::data, 0x0000, "UnknownTag_0x0"},
                    NameCase{&exif::Tags_PRIMARY::data, 0xa005, "UnknownTag_0xa005"},
                    NameCase{&exif::Tags_PRIMARY::data, 0xffff, "UnknownTag_0xffff"},
                    NameCase{&exif::Tags_EXIF::data, 0x829a, "ExposureTime"},
                    NameCase{&exif::Tags_EXIF::data, 0x0112, "UnknownTag_0x112"},
                    NameCase{&exif::Tags_EXIF::data, 0xa005, "InteroperabilityIFDPointer"},
                    NameCase{&exif::Tags_GPS::data, 0x0000, "GPSVersionID"},
                    NameCase{&exif::Tags_GPS::data, 0x001e, "GPSDifferential"},
                    NameCase{&exif::Tags_GPS::data, 0x001f, "UnknownTag_0x1f"},
                    NameCase{&exif::Tags_INTEROPERABILITY::data, 0x0001, "InteroperabilityIndex"},
                    NameCase{&exif::Tags_INTEROPERABILITY::data, 0x0002, "UnknownTag_0x2"},
                    NameCase{&exif::Tags_THUMBNAIL::data, 0x0201, "JPEGInterchangeFormat"},
                    NameCase{&exif::Tags_THUMBNAIL::data, 0x8769, "ExifIFDPointer"}));

TEST(Naming, OrientationOnlyInTheExifDirectoryIsNotThePrimarys) {
    TiffBlock tiff(Order::Big);
    const std::uint32_t ifd0 = tiff.addIfd({longField(0x8769, {0})});
    // The argument appends the Exif directory first and returns its offset, which then replaces
    // the 0 written as the pointer.
    tiff.set32(TiffBlock::valueField(ifd0, 0), tiff.addIfd({shortField(0x0112, {6})}));
    const exif::ExifInfo info(jpeg(tiff));
    EXPECT_FALSE(info.ifds()->primary()->has("Orientation"));
    ASSERT_NE(info.ifds()->exif(), nullptr);
    EXPECT_TRUE(info.ifds()->exif()->has("UnknownTag_0x112"));
}

TEST(Naming, EntryKeepsTagTypeAndRows) {
    TiffBlock tiff(Order::Little);
    // Type 11 is not supported and tag 2 is not in the primary set, so the second entry has no
    // rows and no data, yet it keeps its place.
    tiff.addIfd({shortField(0x0112, {6}), {0x0002, 11, {1}, {}, {}, {}}});
    const exif::ExifInfo info(jpeg(tiff));
    const auto& entries = info.ifds()->primary()->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].tagID(), 0x0112);
    ASSERT_NE(entries[0].tag(), nullptr);
    EXPECT_EQ(entries[0].tag()->field_name, "Orientation");
    EXPECT_EQ(entries[0].typeID(), 3);
    ASSERT_NE(entries[0].type(), nullptr);
    EXPECT_EQ(entries[0].type()->name, "SHORT");
    EXPECT_EQ(entries[1].tag(), nullptr);
    EXPECT_EQ(entries[1].type(), nullptr);
    EXPECT_EQ(entries[1].tagName(), "UnknownTag_0x2");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(entries[1].data()));
}

} // namespace
