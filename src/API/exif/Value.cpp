/*
 * Classifies decoded values by the alternative the variant holds: whether a value is worth
 * keeping, and whether it can serve as a position or length.
 */
#include "API/exif/Value.h"

#include <cmath>

namespace exif {

bool isStored(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return false;
    if (const auto* u = std::get_if<std::uint32_t>(&value)) return *u != 0;
    if (const auto* s = std::get_if<std::int32_t>(&value)) return *s != 0;
    // Infinity passes this test, though wholeNumber turns it down.
    if (const auto* d = std::get_if<double>(&value)) return *d != 0.0 && !std::isnan(*d);
    if (const auto* t = std::get_if<std::string>(&value)) return !t->empty();
    return true; // lists, empty ones included
}

// Lists and text give no number, even a list of one element.
std::optional<std::uint64_t> wholeNumber(const Value& value) {
    if (const auto* u = std::get_if<std::uint32_t>(&value)) return *u;
    if (const auto* s = std::get_if<std::int32_t>(&value)) {
        if (*s < 0) return std::nullopt;
        return static_cast<std::uint64_t>(*s);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        // The finite check comes first; 12.0 passes, 12.5 and -1.0 do not, and -0.0 becomes 0.
        if (!std::isfinite(*d) || *d < 0.0 || std::trunc(*d) != *d) return std::nullopt;
        // Anything this large lies beyond every buffer; saturate instead of overflowing the cast.
        if (*d >= 18446744073709551616.0) return UINT64_MAX;
        return static_cast<std::uint64_t>(*d);
    }
    return std::nullopt;
}

} // namespace exif
