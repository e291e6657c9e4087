/*
 * Computes repeatable noise from an integer hash of lattice points and a seed. Gradient and
 * cellular noise wrap lattice coordinates to the period before hashing, which is what makes the
 * result tile; the octave sums build on the gradient noise and double coordinates and periods
 * together to keep that. The one piece of shared state is a gradient table, filled on first use
 * and then just read, so several threads can call in at once. Periods must be positive and octave
 * counts at least 1.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

int wrap(int v, int period) {
    // The remainder takes the sign of `v`: for -1 and period 4 it is -1, which becomes 3.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

float fade(float t) {
    // Slope and curvature are both zero at 0 and 1, so neighbouring cells join without visible
    // creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct GradientTable {
    float x[256], y[256];
    GradientTable() {
        for (int i = 0; i < 256; ++i) {
            x[i] = std::cos(i * 6.2831853f / 256);
            y[i] = std::sin(i * 6.2831853f / 256);
        }
    }
};

const GradientTable& gradients() {
    static const GradientTable table;
    return table;
}

float gradDot(int ix, int iy, int px, int py, std::uint32_t seed, float dx, float dy) {
    // The top 8 bits give an index from 0 to 255, matching the table of unit vectors spaced evenly
    // round the circle.
    const std::uint32_t i = hash3(wrap(ix, px), wrap(iy, py), seed) >> 24;
    return gradients().x[i] * dx + gradients().y[i] * dy;
}

} // namespace

std::uint32_t hash3(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h = (h ^ (h >> 13)) * 0x297A2D39u;
    return h ^ (h >> 16);
}

float hash01(int x, int y, std::uint32_t seed) {
    // 24 bits fit a float exactly, so the result stays below 1; all 32 bits could round up to 1.
    return (hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float perlin(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float n00 = gradDot(ix, iy, periodX, periodY, seed, dx, dy);
    const float n10 = gradDot(ix + 1, iy, periodX, periodY, seed, dx - 1, dy);
    const float n01 = gradDot(ix, iy + 1, periodX, periodY, seed, dx, dy - 1);
    const float n11 = gradDot(ix + 1, iy + 1, periodX, periodY, seed, dx - 1, dy - 1);
    const float u = fade(dx), v = fade(dy);
    const float n = lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
    // With unit gradients the raw value stays within about ±0.707, so this spans roughly -0.01 to
    // 1.01 and the clamp trims very little. Lattice points give exactly 0.5.
    return std::clamp(n * 0.72f + 0.5f, 0.0f, 1.0f);
}

float fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // A new seed per octave keeps the layers from repeating one pattern at different sizes.
        sum += amp * perlin(x, y, periodX, periodY, seed + 101u * o);
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

float ridged(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // A noise value of 0.5 gives the crest, 1; a value of 0.3 gives 0.6, which squaring lowers
        // to 0.36, so creases look thin.
        const float n = 1 - std::abs(2 * perlin(x, y, periodX, periodY, seed + 131u * o) - 1);
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

Cell worley(float x, float y, int period, std::uint32_t seed) {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cell best;
    best.f1 = best.f2 = 1e9f;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            // The hash uses the wrapped cell but the position keeps the unwrapped one. With period
            // 4, cell -1 borrows the point of cell 3 yet places it between -1 and 0, next to the
            // query.
            const int wx = wrap(gx, period), wy = wrap(gy, period);
            const float px = gx + hash01(wx, wy, seed);
            const float py = gy + hash01(wx, wy, seed + 7u);
            const float d = std::hypot(px - x, py - y);
            if (d < best.f1) {
                // The former nearest point becomes the second nearest, so this must run before
                // `f1` is overwritten.
                best.f2 = best.f1;
                best.f1 = d;
                best.px = px;
                best.py = py;
                best.id = hash3(wx, wy, seed + 13u);
            } else if (d < best.f2) {
                best.f2 = d;
            }
        }
    }
    return best;
}

} // namespace assetgen
