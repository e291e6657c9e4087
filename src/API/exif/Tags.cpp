/*
 * Finds tag rows by id and tag sets by name.
 */
#include "API/exif/Tags.h"

#include <algorithm>

namespace exif {

const TagRow* TagSet::find(std::uint16_t id) const {
    // The binary search depends on ascending ids. It stops at the first id not below the one
    // sought, so the result must still be tested for equality.
    const auto it = std::lower_bound(rows.begin(), rows.end(), id,
                                     [](const TagRow& row, std::uint16_t v) { return row.id < v; });
    return it != rows.end() && it->id == id ? &*it : nullptr;
}

const Tags::Level Tags::levels[5] = {
    {PRIMARY, &Tags_PRIMARY::data},
    {EXIF, &Tags_EXIF::data},
    {GPS, &Tags_GPS::data},
    {INTEROPERABILITY, &Tags_INTEROPERABILITY::data},
    {THUMBNAIL, &Tags_THUMBNAIL::data},
};

const TagSet* Tags::getSet(std::string_view name) {
    for (const Level& level : levels)
        if (level.name == name) return level.set;
    return nullptr;
}

} // namespace exif
