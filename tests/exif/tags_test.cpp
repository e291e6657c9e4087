/*
 * Checks the constant tag tables that give directory entries their names: a lookup by name returns
 * the table itself, ids rise strictly, and find leads back to the same row. Further tests pin
 * single ids and the differences between the primary and thumbnail tables, so a change to one of
 * these shows up here.
 */
#include "API/exif/Tags.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

struct SetCase {
    const char* name;
    const exif::TagSet* set;
    std::size_t rows;
    const char* level;
};

class TagSets : public testing::TestWithParam<SetCase> {};

TEST_P(TagSets, GetSetGivesTheNamedTableWithUniqueAscendingRows) {
    const SetCase& c = GetParam();
    const exif::TagSet* set = exif::Tags::getSet(c.name);
    // Compares addresses: getSet must return the shared table, not a copy. The assert also stops
    // the test before a null set is used below.
    ASSERT_EQ(set, c.set);
    EXPECT_EQ(set->rows.size(), c.rows);
    EXPECT_EQ(set->level, c.level);
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < set->rows.size(); ++i) {
        const exif::TagRow& row = set->rows[i];
        // Strictly rising ids rule out duplicates as well as disorder. The first row has no
        // predecessor, and i - 1 would wrap there.
        if (i > 0) {
            EXPECT_LT(set->rows[i - 1].id, row.id) << row.field_name;
        }
        EXPECT_TRUE(names.insert(row.field_name).second) << row.field_name;
        EXPECT_FALSE(row.tag_name.empty()) << row.field_name;
        EXPECT_EQ(row.uncompressed.size(), 3u) << row.field_name;
        // row is a reference into the table, so find must return that very element and not an
        // equal one.
        EXPECT_EQ(set->find(row.id), &row);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exif, TagSets,
    testing::Values(SetCase{"primary", &exif::Tags_PRIMARY::data, 32, "0th IFD TIFF Tags"},
                    SetCase{"thumbnail", &exif::Tags_THUMBNAIL::data, 32, "1th IFD TIFF Tags"},
                    SetCase{"exif", &exif::Tags_EXIF::data, 57, "0th IFD Exif Private Tags"},
                    SetCase{"gps", &exif::Tags_GPS::data, 31, "0th IFD GPS Info Tags"},
                    SetCase{"interoperability", &exif::Tags_INTEROPERABILITY::data, 1,
                            "0th IFD Interoperability Tags"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names match exactly: a capital, a trailing space or an empty string finds nothing.
TEST(TagSets, OtherNamesGiveNull) {
    for (const char* name : {"Primary", "GPS", "", "exif ", "ifd0"})
        EXPECT_EQ(exif::Tags::getSet(name), nullptr) << name;
}

TEST(TagSets, RowsTheReaderActsOnHaveTheirIds) {
    const struct {
        const exif::TagSet* set;
        std::uint16_t id;
        std::string_view name;
    } rows[] = {
        {&exif::Tags_PRIMARY::data, 0x0112, "Orientation"},
        {&exif::Tags_PRIMARY::data, 0x8769, "ExifIFDPointer"},
        {&exif::Tags_PRIMARY::data, 0x8825, "GPSInfoIFDPointer"},
        {&exif::Tags_EXIF::data, 0xA005, "InteroperabilityIFDPointer"},
        {&exif::Tags_THUMBNAIL::data, 0x0201, "JPEGInterchangeFormat"},
        {&exif::Tags_THUMBNAIL::data, 0x0202, "JPEGInterchangeFormatLength"},
        {&exif::Tags_PRIMARY::data, 0x8298, "Copyright"},
        {&exif::Tags_EXIF::data, 0x829A, "ExposureTime"},
        {&exif::Tags_EXIF::data, 0xA420, "ImageUniqueID"},
        {&exif::Tags_GPS::data, 0x0000, "GPSVersionID"},
        {&exif::Tags_GPS::data, 0x001E, "GPSDifferential"},
        {&exif::Tags_INTEROPERABILITY::data, 0x0001, "InteroperabilityIndex"},
    };
    for (const auto& r : rows) {
        const exif::TagRow* row = r.set->find(r.id);
        // The assert leaves the whole test at the first missing id, since the next check reads
        // through the pointer.
        ASSERT_NE(row, nullptr) << r.name;
        EXPECT_EQ(row->field_name, r.name);
    }
}

TEST(TagSets, ThumbnailDiffersFromPrimaryOnlyInTwelveRowsLetters) {
    const auto& primary = exif::Tags_PRIMARY::data.rows;
    const auto& thumbnail = exif::Tags_THUMBNAIL::data.rows;
    // The loop indexes both tables with the primary's length, so a shorter thumbnail table would
    // be read past its end.
    ASSERT_EQ(primary.size(), thumbnail.size());
    std::set<std::uint16_t> differing;
    for (std::size_t i = 0; i < primary.size(); ++i) {
        EXPECT_EQ(primary[i].id, thumbnail[i].id);
        EXPECT_EQ(primary[i].field_name, thumbnail[i].field_name);
        EXPECT_EQ(primary[i].tag_name, thumbnail[i].tag_name);
        if (primary[i].compressed != thumbnail[i].compressed ||
            primary[i].uncompressed != thumbnail[i].uncompressed)
            differing.insert(primary[i].id);
    }
    // A set keeps each id once and in order, so a row that differs in both columns counts once and
    // the result can be compared as a whole.
    EXPECT_EQ(differing, (std::set<std::uint16_t>{0x0103, 0x0106, 0x010E, 0x010F, 0x0110, 0x0112, 0x012D,
                                                  0x0132, 0x0201, 0x0202, 0x0213, 0x8769}));
    const exif::TagRow* jpeg = exif::Tags_THUMBNAIL::data.find(0x0201);
    EXPECT_EQ(jpeg->compressed, 'M');
    EXPECT_EQ(jpeg->uncompressed, "NNN");
}

} // namespace
