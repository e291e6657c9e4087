#pragma once

#include <cstdint>

namespace assetgen {

// Integer hash of a lattice point; the same inputs give the same bits on every machine.
std::uint32_t hash3(int x, int y, std::uint32_t seed);

// A hash mapped to [0, 1).
float hash01(int x, int y, std::uint32_t seed);

// Gradient noise in [0, 1] on a lattice that repeats every `period` cells (x, y in cell units),
// so a picture that spans whole periods tiles without a seam.
float perlin(float x, float y, int periodX, int periodY, std::uint32_t seed);
inline float perlin(float x, float y, int period, std::uint32_t seed) {
    return perlin(x, y, period, period, seed);
}

// Sum of octaves of `perlin`, each at twice the frequency and period of the last, normalised to [0, 1].
float fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed, float gain = 0.5f);
inline float fbm(float x, float y, int period, int octaves, std::uint32_t seed, float gain = 0.5f) {
    return fbm(x, y, period, period, octaves, seed, gain);
}

// Ridged octaves (1 - |2n - 1|), bright on thin creases, normalised to [0, 1].
float ridged(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed);
inline float ridged(float x, float y, int period, int octaves, std::uint32_t seed) {
    return ridged(x, y, period, period, octaves, seed);
}

// Cellular noise: one feature point per lattice cell, repeating every `period` cells.
struct Cell {
    float f1 = 0; // distance to the nearest feature point, in cell units
    float f2 = 0; // distance to the second nearest
    float px = 0; // nearest feature point, in cell units (may lie outside [0, period))
    float py = 0;
    std::uint32_t id = 0; // a hash of the nearest cell, stable across the wrap
};
Cell worley(float x, float y, int period, std::uint32_t seed);

} // namespace assetgen
