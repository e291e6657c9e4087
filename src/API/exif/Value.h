#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace exif {

// An entry's value: none (unsupported type), one number, one text, or a list in stored order.
using Value = std::variant<std::monostate, std::uint32_t, std::int32_t, double, std::string,
                           std::vector<std::uint32_t>, std::vector<std::int32_t>, std::vector<double>>;

// Whether a directory keeps the value under the entry's name: no null, zero, not-a-number or empty text.
bool isStored(const Value& value);

// The value as a position or length, only when it is one finite whole number >= 0.
std::optional<std::uint64_t> wholeNumber(const Value& value);

} // namespace exif
