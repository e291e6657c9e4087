#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace exif {

// One tag of a set; support letters: M mandatory, R recommended, O optional, N not recorded, J in JPEG
// markers.
struct TagRow {
    std::string_view tag_name;
    std::string_view field_name;
    std::uint16_t id;
    char compressed;
    std::string_view uncompressed; // chunky, planar, YCC
};

// The rows of one directory's tags, in ascending order of id.
struct TagSet {
    std::string_view level;
    std::span<const TagRow> rows;

    // The row whose id equals the tag id, or null.
    const TagRow* find(std::uint16_t id) const;
};

struct Tags_PRIMARY {
    static const TagSet data;
};
struct Tags_THUMBNAIL {
    static const TagSet data;
};
struct Tags_EXIF {
    static const TagSet data;
};
struct Tags_GPS {
    static const TagSet data;
};
struct Tags_INTEROPERABILITY {
    static const TagSet data;
};

class Tags {
public:
    static constexpr std::string_view PRIMARY = "primary";
    static constexpr std::string_view THUMBNAIL = "thumbnail";
    static constexpr std::string_view EXIF = "exif";
    static constexpr std::string_view GPS = "gps";
    static constexpr std::string_view INTEROPERABILITY = "interoperability";

    // The set of that exact name, or null.
    static const TagSet* getSet(std::string_view name);

private:
    struct Level {
        std::string_view name;
        const TagSet* set;
    };
    static const Level levels[5];
};

} // namespace exif
