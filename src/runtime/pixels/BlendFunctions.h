#pragma once

// The separable blend functions f(Cb, Cs) on straight colour in 0..1 (Cb backdrop, Cs source), written
// once for a float or a vector of floats.
namespace rt::blend {

template <typename T> T vmin(T a, T b) {
    return a < b ? a : b;
}
template <typename T> T vmax(T a, T b) {
    return a > b ? a : b;
}

// Cs
template <typename T> T normal(T, T s) {
    return s;
}
// Cb·Cs
template <typename T> T multiply(T b, T s) {
    return b * s;
}
// Cb + Cs − Cb·Cs
template <typename T> T screen(T b, T s) {
    return b + s - b * s;
}
// max(Cb, Cs)
template <typename T> T lighten(T b, T s) {
    return vmax(b, s);
}
// min(Cb, Cs)
template <typename T> T darken(T b, T s) {
    return vmin(b, s);
}
// |Cb − Cs|
template <typename T> T difference(T b, T s) {
    return vmax(b - s, s - b);
}
// min(1, Cb + Cs)
template <typename T> T add(T b, T s) {
    return vmin(b + s, T{} + 1.0f);
}
// max(0, Cb − Cs)
template <typename T> T subtract(T b, T s) {
    return vmax(b - s, T{});
}
// Cb ≤ ½ ? 2·Cb·Cs : 1 − 2(1 − Cb)(1 − Cs)
template <typename T> T overlay(T b, T s) {
    return b <= 0.5f ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
}
// Cs ≤ ½ ? 2·Cb·Cs : 1 − 2(1 − Cb)(1 − Cs)
template <typename T> T hardlight(T b, T s) {
    return s <= 0.5f ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
}

} // namespace rt::blend
