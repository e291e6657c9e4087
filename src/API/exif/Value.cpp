#include "API/exif/Value.h"

#include <cmath>

namespace exif {

namespace {

template <class... F> struct Overloaded : F... { using F::operator()...; };

} // namespace

bool isStored(const Value& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](std::uint32_t v) { return v != 0; },
                          [](std::int32_t v) { return v != 0; },
                          [](double v) { return v != 0.0 && !std::isnan(v); },
                          [](const std::string& v) { return !v.empty(); },
                          [](const auto&) { return true; },
                      },
                      value);
}

std::optional<std::uint64_t> wholeNumber(const Value& value) {
    if (const auto* u = std::get_if<std::uint32_t>(&value)) return *u;
    if (const auto* s = std::get_if<std::int32_t>(&value)) {
        if (*s < 0) return std::nullopt;
        return static_cast<std::uint64_t>(*s);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d) || *d < 0.0 || std::trunc(*d) != *d) return std::nullopt;
        // Anything this large lies beyond every buffer; saturate instead of overflowing the cast.
        if (*d >= 18446744073709551616.0) return UINT64_MAX;
        return static_cast<std::uint64_t>(*d);
    }
    return std::nullopt;
}

} // namespace exif
