#pragma once

#include <optional>
#include <string_view>

namespace rt {

// The fourteen compositing modes, in the order the app's blend lists index them.
enum class BlendMode {
    Normal,
    Add,
    Alpha,
    Darken,
    Difference,
    Erase,
    Hardlight,
    Invert,
    Layer,
    Lighten,
    Multiply,
    Overlay,
    Screen,
    Subtract,
};

inline constexpr int kBlendModeCount = 14;

// Upper-case name as the app shows and prints it ("NORMAL", "HARDLIGHT", ...).
std::string_view blendModeName(BlendMode mode);
std::optional<BlendMode> blendModeFromName(std::string_view name);

} // namespace rt
