#pragma once

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace assetgen {

// A colour with channels in [0, 1] (values outside are clamped when written).
struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator*(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}

inline Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

inline float smoothstep(float a, float b, float x) {
    const float t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

inline Rgb mix(Rgb a, Rgb b, float t) {
    return a * (1 - t) + b * t;
}

struct Stop {
    float at;
    Rgb colour;
};

// Piecewise-linear colour ramp over stops sorted by `at`; holds its end colours beyond them.
inline Rgb ramp(std::initializer_list<Stop> stops, float t) {
    const Stop* s = stops.begin();
    if (t <= s->at) return s->colour;
    for (const Stop* n = s + 1; n != stops.end(); s = n, ++n)
        if (t <= n->at) return mix(s->colour, n->colour, (t - s->at) / std::max(1e-6f, n->at - s->at));
    return (stops.end() - 1)->colour;
}

inline int to8(float v) {
    return static_cast<int>(std::lround(clamp01(v) * 255.0f));
}

// An opaque picture whose pixel (x, y) is f(x, y).
template <class F> QImage renderOpaque(int w, int h, F f) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const Rgb c = f(x, y);
            row[x] = qRgb(to8(c.r), to8(c.g), to8(c.b));
        }
    }
    return img;
}

// A picture with straight (not premultiplied) alpha whose pixel (x, y) is f(x, y, alpha&).
template <class F> QImage renderAlpha(int w, int h, F f) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float a = 0;
            const Rgb c = f(x, y, a);
            row[x] = qRgba(to8(c.r), to8(c.g), to8(c.b), to8(a));
        }
    }
    return img;
}

// A smooth downscale for list thumbnails, composed over `backdrop` so transparent pictures stay legible.
QImage thumbnail(const QImage& source, int side, QColor backdrop);

} // namespace assetgen
