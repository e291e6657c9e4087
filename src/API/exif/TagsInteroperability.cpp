/*
 * Publishes the one-row interoperability tag table, whose id 0x0001 means something else in the
 * GPS set.
 */
#include "API/exif/Tags.h"

#include <array>

namespace exif {

namespace {

constexpr std::array<TagRow, 1> kInteroperability{{
    {"Interoperability Identification", "InteroperabilityIndex", 0x0001, 'O', "NNN"},
}};

} // namespace

const TagSet Tags_INTEROPERABILITY::data{"0th IFD Interoperability Tags", kInteroperability};

} // namespace exif
