#pragma once

#include <array>
#include <string_view>

namespace lumivex {

// Index of a filter panel's target list (labels `LayerArray`).
enum class TargetLayer {
    None = 0,
    Photo = 1,
    Texture = 2,
    Text = 3,
    VFX = 4,
    Light = 5,
    Smoke = 6,
    Import = 7,
};

inline constexpr int kTargetLayerCount = 8;

// The blur, colour-adjustment, convolution and distort panels' refusals: at the target choice (the
// preview member is missing, alert tone) and at apply (a member is missing, text alone).
struct TargetRefusals {
    std::string_view atChoice;
    std::string_view atApply;
};

inline constexpr std::array<TargetRefusals, kTargetLayerCount> kTargetRefusals{{
    {"Select target", ""},
    {"No Photo Available ", "No Photo Available"},
    {"Texture is not available", "Texture is not available"},
    {"Text is not available", "Text is not available"},
    {"VFX Layer is not available yet.", "VFX Layer is not available yet"},
    {"Light Layer is not available yet.", "Light Layer is not available yet"},
    {"Smoke Layer is not available yet.", "Smoke Layer is not available yet"},
    {"Imported Photo is not available yet.", "Imported Photo is not available yet."},
}};

} // namespace lumivex
