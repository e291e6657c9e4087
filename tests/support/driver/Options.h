#pragma once

#include <QSize>
#include <optional>
#include <string>
#include <vector>

namespace drive {

// The device and storage a run starts with; the defaults are those of a mid-range phone.
struct Options {
    QSize stage{540, 960};
    int dpi = 240;
    std::optional<QSize> resolution; // the stage size when absent
    std::string root;                // a new temporary folder when empty
    bool ads = false;                // the ad network is available on the device
    bool gallery = true;             // the device can browse its gallery
    std::string script;              // standard input when empty

    QSize screenResolution() const { return resolution.value_or(stage); }
};

// Reads `--stage WxH --dpi N --resolution WxH --root DIR --ads on|off --gallery supported|unsupported
// [SCRIPT]`; on a bad argument returns nothing and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// "540x960" → 540 × 960; nothing for anything else.
std::optional<QSize> parseSize(const std::string& text);

} // namespace drive
