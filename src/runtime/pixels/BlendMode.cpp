/*
 * Converts blend modes to names and back through a single table indexed by the enumerator's value.
 */
#include "runtime/pixels/BlendMode.h"

#include <array>

namespace rt {
namespace {

// Entries must stay in enumerator order, as both lookups rely on position.
constexpr std::array<std::string_view, kBlendModeCount> kNames{
    "NORMAL", "ADD",   "ALPHA",   "DARKEN",   "DIFFERENCE", "ERASE",  "HARDLIGHT",
    "INVERT", "LAYER", "LIGHTEN", "MULTIPLY", "OVERLAY",    "SCREEN", "SUBTRACT",
};

} // namespace

std::string_view blendModeName(BlendMode mode) {
    const auto i = static_cast<std::size_t>(mode);
    // A negative value becomes huge as std::size_t, so it too falls back to NORMAL.
    return i < kNames.size() ? kNames[i] : std::string_view("NORMAL");
}

std::optional<BlendMode> blendModeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<BlendMode>(i);
    return std::nullopt;
}

} // namespace rt
