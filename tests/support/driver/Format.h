#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drive {

// "TEXT" in double quotes with ", \, CR and LF escaped, so an answer stays on one line.
std::string quoteText(std::string_view text);

// Up to 4 decimals, no trailing zeros, no "-0".
std::string number(double value);

// #rrggbb of the low 24 bits, lower-case.
std::string rgbHex(std::uint32_t rgb);
// #aarrggbb, lower-case.
std::string argbHex(std::uint32_t argb);

inline std::string flag(bool value) {
    return value ? "1" : "0";
}

// `[a,b,c]`: each value as `write` gives it, joined by `separator`.
template <typename Range, typename Write>
std::string bracketed(const Range& values, Write write, std::string_view separator = ",") {
    std::string text = "[";
    bool first = true;
    for (const auto& v : values) {
        if (!first) text += separator;
        first = false;
        text += write(v);
    }
    return text + ']';
}

} // namespace drive
