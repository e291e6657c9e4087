/*
 * Formats single values so that equal values give equal text and each answer stays on one line.
 */
#include "support/driver/Format.h"

#include <cmath>
#include <cstdio>

namespace drive {

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            // Other characters, including the bytes of UTF-8 text, pass unchanged.
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string number(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Rounding comes first so that tiny negatives become zero: -0.00004 turns into -0, which the
    // next line makes 0.
    double rounded = std::round(value * 10000.0) / 10000.0;
    if (rounded == 0) rounded = 0; // folds -0
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded);
    std::string text = buffer;
    // The decimal point stops the trimming, so 100.0000 becomes "100." and then "100", while
    // 2.5000 becomes "2.5".
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string rgbHex(std::uint32_t rgb) {
    char buffer[16];
    // The mask drops any alpha bits, which would otherwise make eight digits.
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return buffer;
}

std::string argbHex(std::uint32_t argb) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%08x", static_cast<unsigned>(argb));
    return buffer;
}

} // namespace drive
