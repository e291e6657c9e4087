/*
 * Derives a filter's kind from the struct held in its variant, and edits filter lists by that
 * kind. The removing and replacing functions all compare through kindOf, so no separate tag has to
 * be kept in step with the value.
 */
#include "filters/FilterKind.h"

#include <algorithm>
#include <type_traits>

namespace lumivex {

namespace {

template <typename T> constexpr FilterKind kindOfType() {
    if constexpr (std::is_same_v<T, rt::BevelFilter>)
        return FilterKind::Bevel;
    else if constexpr (std::is_same_v<T, rt::BlurFilter>)
        return FilterKind::Blur;
    else if constexpr (std::is_same_v<T, rt::ColorMatrixFilter>)
        return FilterKind::ColorMatrix;
    else if constexpr (std::is_same_v<T, rt::ConvolutionFilter>)
        return FilterKind::Convolution;
    else if constexpr (std::is_same_v<T, rt::DropShadowFilter>)
        return FilterKind::DropShadow;
    else if constexpr (std::is_same_v<T, rt::GradientGlowFilter>)
        return FilterKind::GradientGlow;
    else if constexpr (std::is_same_v<T, rt::GradientBevelFilter>)
        return FilterKind::GradientBevel;
    else if constexpr (std::is_same_v<T, rt::DisplacementMapFilter>)
        return FilterKind::DisplacementMap;
    else {
        // A filter type missing from the chain above stops the build here instead of passing as a
        // glow.
        static_assert(std::is_same_v<T, rt::GlowFilter>);
        return FilterKind::Glow;
    }
}

} // namespace

// Check a raw number with this before casting it to FilterKind, as the undo code does.
bool isFilterKind(int code) {
    return code >= 1 && code <= 9;
}

FilterKind kindOf(const rt::Filter& filter) {
    return std::visit([](const auto& f) { return kindOfType<std::decay_t<decltype(f)>>(); }, filter.value);
}

void removeKind(rt::FilterList& list, FilterKind kind) {
    std::erase_if(list, [kind](const rt::Filter& f) { return kindOf(f) == kind; });
}

void removeFirstOfKind(rt::FilterList& list, FilterKind kind) {
    auto it =
        std::find_if(list.begin(), list.end(), [kind](const rt::Filter& f) { return kindOf(f) == kind; });
    if (it != list.end()) list.erase(it);
}

void replaceByKind(rt::FilterList& list, rt::Filter filter) {
    // The old filters go and the new one is appended, so its place can change: replacing the blur
    // in [blur, glow] gives [glow, blur].
    removeKind(list, kindOf(filter));
    list.push_back(std::move(filter));
}

} // namespace lumivex
