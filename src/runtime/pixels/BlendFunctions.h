#pragma once

#include <algorithm>
#include <cmath>

// The separable blend functions f(Cb, Cs) on straight colour in 0..1 (Cb backdrop, Cs source).
namespace rt::blend {

// Cs
inline float normal(float, float s) {
    return s;
}
// Cb·Cs
inline float multiply(float b, float s) {
    return b * s;
}
// Cb + Cs − Cb·Cs
inline float screen(float b, float s) {
    return b + s - b * s;
}
// max(Cb, Cs)
inline float lighten(float b, float s) {
    return std::max(b, s);
}
// min(Cb, Cs)
inline float darken(float b, float s) {
    return std::min(b, s);
}
// |Cb − Cs|
inline float difference(float b, float s) {
    return std::fabs(b - s);
}
// min(1, Cb + Cs)
inline float add(float b, float s) {
    return std::min(1.0f, b + s);
}
// max(0, Cb − Cs)
inline float subtract(float b, float s) {
    return std::max(0.0f, b - s);
}
// Cb ≤ ½ ? 2·Cb·Cs : 1 − 2(1 − Cb)(1 − Cs)
inline float overlay(float b, float s) {
    return b <= 0.5f ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
}
// Cs ≤ ½ ? 2·Cb·Cs : 1 − 2(1 − Cb)(1 − Cs)
inline float hardlight(float b, float s) {
    return s <= 0.5f ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
}

} // namespace rt::blend
