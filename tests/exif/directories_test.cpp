/*
 * Checks how the directories of a TIFF block are found, linked and exposed by ExifInfo, including
 * loops, odd pointer forms and incomplete thumbnail entries. Each test builds a block with
 * TiffBlock, wraps it with jpeg() and inspects the resulting set by tag name. Offsets count from
 * the start of the block, whose header takes 8 bytes, so the first directory added normally sits
 * at 8. Several tests hard-code offsets that follow from the sizes of what was added before, so
 * the order of the addIfd calls matters.
 */
#include "API/exif/ExifInfo.h"
#include "exif/ExifBuilder.h"

#include <gtest/gtest.h>

using namespace exiftest;
using exif::Value;

namespace {

// Apart from kOrientation and kThumbLength, the values of these tags are offsets into the block.
constexpr std::uint16_t kOrientation = 0x0112, kExifPointer = 0x8769, kGpsPointer = 0x8825, kInterop = 0xA005,
                        kThumbStart = 0x0201, kThumbLength = 0x0202;

// Compared byte for byte and never decoded, so it needs no real picture between its start and end
// markers.
const std::vector<std::uint8_t> kThumbnail{0xFF, 0xD8, 0xFF, 0xDB, 1, 2, 3, 0xFF, 0xD9};

// IFD0 -> IFD1 with a thumbnail; IFD0 -> Exif -> interoperability; IFD0 -> GPS.
TiffBlock fullBlock(Order order) {
    TiffBlock tiff(order);
    // The pointers are 0 until their targets are placed. The patches below address entries by
    // position, so reordering the fields here means changing the valueField indexes too.
    const std::uint32_t ifd0 = tiff.addIfd(
        {shortField(kOrientation, {6}), longField(kExifPointer, {0}), longField(kGpsPointer, {0})});
    const std::uint32_t ifd1 =
        tiff.addIfd({longField(kThumbStart, {0}), longField(kThumbLength, {std::int64_t(kThumbnail.size())}),
                     shortField(kOrientation, {1})});
    tiff.set32(tiff.nextLink(ifd0), ifd1);
    const std::uint32_t exifIfd =
        tiff.addIfd({{0x829A, type::RATIONAL, {1, 125}, {}, {}, {}}, longField(kInterop, {0})});
    tiff.set32(TiffBlock::valueField(ifd0, 1), exifIfd);
    const std::uint32_t gps = tiff.addIfd({{0x0000, type::BYTE, {2, 2, 0, 0}, {}, {}, {}}});
    tiff.set32(TiffBlock::valueField(ifd0, 2), gps);
    // The interoperability directory is appended while the arguments are evaluated, so its offset
    // is ready when set32 writes it. "R98" and its NUL fill exactly 4 bytes and stay inside the
    // entry.
    tiff.set32(TiffBlock::valueField(exifIfd, 1), tiff.addIfd({asciiField(0x0001, std::string("R98\0", 4))}));
    tiff.set32(TiffBlock::valueField(ifd1, 0), tiff.addBytes(kThumbnail));
    return tiff;
}

class FullBlock : public testing::TestWithParam<std::tuple<Order, bool>> {};

TEST_P(FullBlock, ReadsAllFiveDirectoriesAndCopiesTheThumbnail) {
    const auto [order, app0] = GetParam();
    // The vector from jpeg() is destroyed at the end of this statement, so all the checks below,
    // the thumbnail's included, depend on info holding its own copies.
    const exif::ExifInfo info(jpeg(fullBlock(order), app0));
    ASSERT_NE(info.ifds(), nullptr);
    const exif::IFDSet& set = *info.ifds();
    ASSERT_TRUE(set.primary() && set.thumbnail() && set.exif() && set.gps() && set.interoperability());

    EXPECT_EQ(*set.primary()->get("Orientation"), Value{std::uint32_t{6}});
    EXPECT_EQ(*set.thumbnail()->get("Orientation"), Value{std::uint32_t{1}});
    EXPECT_EQ(*set.exif()->get("ExposureTime"), Value{1.0 / 125});
    EXPECT_EQ(*set.gps()->get("GPSVersionID"), (Value{std::vector<std::uint32_t>{2, 2, 0, 0}}));
    EXPECT_EQ(*set.interoperability()->get("InteroperabilityIndex"), Value{std::string("R98")});
    // Compares addresses: the directory must refer to the shared GPS tag set itself, not to an
    // equal copy.
    EXPECT_EQ(&set.gps()->tagSet(), &exif::Tags_GPS::data);

    // Followed pointers are gone from their directories; their entries stay.
    EXPECT_FALSE(set.primary()->has("ExifIFDPointer"));
    EXPECT_FALSE(set.primary()->has("GPSInfoIFDPointer"));
    EXPECT_FALSE(set.exif()->has("InteroperabilityIFDPointer"));
    EXPECT_FALSE(set.thumbnail()->has("JPEGInterchangeFormat"));
    EXPECT_FALSE(set.thumbnail()->has("JPEGInterchangeFormatLength"));
    // The three are the orientation and both pointers, although the pointers can no longer be
    // found by name.
    EXPECT_EQ(set.primary()->entries().size(), 3u);

    ASSERT_NE(info.thumbnailData(), nullptr);
    EXPECT_EQ(*info.thumbnailData(), kThumbnail);
}

// The extra APP0 moves the block from byte 12 to byte 30 of the file, while the offsets inside it
// stay the same.
INSTANTIATE_TEST_SUITE_P(Exif, FullBlock,
                         testing::Combine(testing::Values(Order::Little, Order::Big), testing::Bool()));

TEST(Directories, Ifd1PointingBackAtIfd0ReadsItAgainAndEnds) {
    TiffBlock tiff(Order::Little);
    // The directory lands at 8 and its next link is 8 too, so IFD1 is IFD0 again; reading must
    // stop there rather than follow the link once more.
    tiff.addIfd({shortField(kOrientation, {3})}, 8);
    const exif::ExifInfo info(jpeg(tiff));
    ASSERT_NE(info.ifds()->thumbnail(), nullptr);
    EXPECT_EQ(info.ifds()->thumbnail()->entries().size(), 1u);
    EXPECT_EQ(&info.ifds()->thumbnail()->tagSet(), &exif::Tags_THUMBNAIL::data);
    EXPECT_EQ(*info.ifds()->primary()->get("Orientation"), Value{std::uint32_t{3}});
}

TEST(Directories, DirectoriesPointingAtEachOtherEachReadOnce) {
    TiffBlock tiff(Order::Big);
    // IFD0 names itself as Exif and GPS directory and as its own IFD1; Exif names itself as interoperability.
    const std::uint32_t ifd0 = tiff.addIfd({longField(kExifPointer, {8}), longField(kGpsPointer, {8}),
                                            longField(kInterop, {8}), shortField(kOrientation, {8})},
                                           8);
    // The pointers above are written as 8 before the directory is placed, so they loop back only
    // if it really starts there.
    ASSERT_EQ(ifd0, 8u);
    const exif::ExifInfo info(jpeg(tiff));
    const exif::IFDSet& set = *info.ifds();
    ASSERT_TRUE(set.primary() && set.thumbnail() && set.exif() && set.gps() && set.interoperability());
    EXPECT_EQ(*set.primary()->get("Orientation"), Value{std::uint32_t{8}});
    // In the thumbnail's set the two pointers are named and stored, but never followed.
    EXPECT_TRUE(set.thumbnail()->has("ExifIFDPointer"));
    EXPECT_TRUE(set.thumbnail()->has("GPSInfoIFDPointer"));
}

TEST(Directories, FirstDirectoryOffsetIsFollowed) {
    TiffBlock tiff(Order::Little, {}, 16);
    // The 8-byte header and 8 filler bytes put the directory at 16, as the header says. A reader
    // that assumed 8 would take 0xEEEE as the entry count.
    tiff.addBytes(std::vector<std::uint8_t>(8, 0xEE));
    tiff.addIfd({shortField(kOrientation, {6})});
    const exif::ExifInfo info(jpeg(tiff));
    EXPECT_EQ(*info.ifds()->primary()->get("Orientation"), Value{std::uint32_t{6}});
}

// A pointer of each form in IFD0, aimed at a valid Exif directory; only whole numbers >= 0 are followed.
struct PointerCase {
    // Becomes the test's name suffix, so letters and digits only; the test also compares it with
    // "Zero".
    const char* name;
    Field pointer;
    bool followed;
};

class Pointers : public testing::TestWithParam<PointerCase> {};

TEST_P(Pointers, FollowOnlyFiniteWholeNumbers) {
    const PointerCase& c = GetParam();
    TiffBlock tiff(Order::Little);
    // The Exif directory goes first so that its offset is known to be 8 when the cases are
    // written. It takes 2 + 12 + 4 = 18 bytes, which puts IFD0 at 26; that offset then replaces
    // the one at byte 4 of the header.
    const std::uint32_t target = tiff.addIfd({shortField(0x8822, {2})});
    ASSERT_EQ(target, 8u); // where the cases aim
    tiff.set32(4, tiff.addIfd({c.pointer}));
    const exif::ExifInfo info(jpeg(tiff));
    ASSERT_EQ(info.ifds()->exif() != nullptr, c.followed);
    if (c.followed) {
        EXPECT_TRUE(info.ifds()->exif()->has("ExposureProgram"));
    }
    // A followed pointer is removed and a refused one stays readable by name, but a zero pointer
    // is neither followed nor kept.
    EXPECT_EQ(info.ifds()->primary()->has("ExifIFDPointer"), !c.followed && std::string(c.name) != "Zero");
}

// 16/2 is exactly 8 and is followed, 17/2 is 8.5 and 8/0 is infinite. The list and the text both
// carry an 8, so they are refused for their form and not for where they aim.
INSTANTIATE_TEST_SUITE_P(
    Exif, Pointers,
    testing::Values(
        PointerCase{"Long", longField(kExifPointer, {8}), true},
        PointerCase{"Short", shortField(kExifPointer, {8}), true},
        PointerCase{"WholeRational", {kExifPointer, type::RATIONAL, {16, 2}, {}, {}, {}}, true},
        PointerCase{"Zero", longField(kExifPointer, {0}), false},
        PointerCase{"NegativeSLong", {kExifPointer, type::SLONG, {-4}, {}, {}, {}}, false},
        PointerCase{"FractionalRational", {kExifPointer, type::RATIONAL, {17, 2}, {}, {}, {}}, false},
        PointerCase{"InfiniteRational", {kExifPointer, type::RATIONAL, {8, 0}, {}, {}, {}}, false},
        PointerCase{"List", longField(kExifPointer, {8, 8}), false},
        PointerCase{"Text", asciiField(kExifPointer, "8"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Thumbnail, NeedsBothWholeNumbers) {
    // In turn: no length at all, a length of zero and a negative length.
    const std::vector<std::vector<Field>> incomplete{
        {longField(kThumbStart, {40})},
        {longField(kThumbStart, {40}), longField(kThumbLength, {0})},
        {longField(kThumbStart, {40}), {kThumbLength, type::SLONG, {-1}, {}, {}, {}}},
    };
    for (const auto& fields : incomplete) {
        TiffBlock tiff(Order::Little);
        // An empty directory takes 2 bytes of count and 4 of link, so the one added next starts at
        // 8 + 6 = 14, where this link points.
        tiff.addIfd({}, 14);
        tiff.addIfd(fields);
        const exif::ExifInfo info(jpeg(tiff));
        ASSERT_NE(info.ifds()->thumbnail(), nullptr);
        EXPECT_EQ(info.thumbnailData(), nullptr);
        // The start entry loses its name only when a thumbnail is taken, as in the FullBlock test;
        // here it must remain.
        EXPECT_TRUE(info.ifds()->thumbnail()->has("JPEGInterchangeFormat"));
    }
}

} // namespace
