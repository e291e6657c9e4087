/*
 * Turns a list index into a blend mode through a fixed table, with Normal for an index outside it.
 */
#include "shell/blend_mode_array.h"

#include <array>

namespace lumivex {

namespace {

// The position is the mapping: index 3 gives Darken, 12 gives Screen and 13 falls back to Normal.
// Moving an entry changes the mode its index selects.
constexpr std::array<rt::BlendMode, 13> kFirstThirteen{
    rt::BlendMode::Normal,     rt::BlendMode::Add,     rt::BlendMode::Alpha,     rt::BlendMode::Darken,
    rt::BlendMode::Difference, rt::BlendMode::Erase,   rt::BlendMode::Hardlight, rt::BlendMode::Invert,
    rt::BlendMode::Layer,      rt::BlendMode::Lighten, rt::BlendMode::Multiply,  rt::BlendMode::Overlay,
    rt::BlendMode::Screen};

} // namespace

rt::BlendMode blendOfFirstThirteen(int index) {
    if (index < 0 || index >= static_cast<int>(kFirstThirteen.size())) return rt::BlendMode::Normal;
    return kFirstThirteen[static_cast<std::size_t>(index)];
}

} // namespace lumivex
