/*
 * Turns command-line words into Options. Each option takes the next word as its value, and one
 * bare word may name the script. The first problem ends parsing with a message in error. Options
 * not given keep their defaults, and a repeated option takes its last value.
 */
#include "support/driver/Options.h"

#include <charconv>

namespace drive {

namespace {

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number, so empty text and "96dpi" are refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::optional<QSize> parseSize(const std::string& text) {
    // Splits at the first x: "1080x1920" gives 1080 and 1920. "10x20x30" fails because "20x30" is
    // not a number.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = parseInt(std::string_view(text).substr(0, x));
    const auto h = parseInt(std::string_view(text).substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return QSize(*w, *h);
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // With position 0, rfind tests only the start of the word.
        if (arg.rfind("--", 0) != 0) {
            if (!options.script.empty()) {
                error = "more than one script: " + arg;
                return std::nullopt;
            }
            options.script = arg;
            continue;
        }
        // Checked before the name is, so an unknown option at the end is reported as missing its
        // value.
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return std::nullopt;
        }
        // Taken whatever it looks like: "--root --ads" makes "--ads" the root. The increment keeps
        // the loop from reading it again as an option.
        const std::string& value = args[++i];
        // Sets the message and returns the empty result in one step, so each branch can return
        // bad().
        auto bad = [&] {
            error = "bad value for " + arg + ": " + value;
            return std::nullopt;
        };
        if (arg == "--stage") {
            const auto size = parseSize(value);
            if (!size) return bad();
            options.stage = *size;
        } else if (arg == "--resolution") {
            const auto size = parseSize(value);
            if (!size) return bad();
            options.resolution = *size;
        } else if (arg == "--dpi") {
            const auto dpi = parseInt(value);
            if (!dpi || *dpi <= 0) return bad();
            options.dpi = *dpi;
        } else if (arg == "--root") {
            if (value.empty()) return bad();
            options.root = value;
        } else if (arg == "--ads") {
            if (value != "on" && value != "off") return bad();
            options.ads = value == "on";
        } else if (arg == "--gallery") {
            if (value != "supported" && value != "unsupported") return bad();
            options.gallery = value == "supported";
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}

} // namespace drive
