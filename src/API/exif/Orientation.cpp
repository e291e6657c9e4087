#include "API/exif/Orientation.h"

#include "API/exif/ExifInfo.h"

#include <cmath>
#include <exception>

namespace exif {

namespace {

// Only a single number converts; a list or a text is no orientation.
int toInteger(const Value& value) {
    if (const auto* u = std::get_if<std::uint32_t>(&value)) return static_cast<int>(*u);
    if (const auto* s = std::get_if<std::int32_t>(&value)) return *s;
    if (const auto* d = std::get_if<double>(&value)) {
        if (std::isfinite(*d) && std::fabs(*d) < 2147483648.0) return static_cast<int>(*d);
    }
    return 0;
}

} // namespace

int readOrientation(std::span<const std::uint8_t> bytes) {
    try {
        const ExifInfo info(bytes);
        const IFDSet* ifds = info.ifds();
        const IFD* primary = ifds ? ifds->primary() : nullptr;
        const Value* orientation = primary ? primary->get("Orientation") : nullptr;
        return orientation ? toInteger(*orientation) : 0;
    } catch (const std::exception&) {
        return 0; // an unreadable block opens the photo as decoded
    }
}

} // namespace exif
