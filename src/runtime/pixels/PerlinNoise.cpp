/*
 * Fills a pixel buffer with up to 16 octaves of seeded gradient noise. The octave settings come
 * first, then four lattices from consecutive seeds and a table of column positions per octave; the
 * rows are then computed in parallel bands that only read those tables. A pixel sums its octaves
 * for each channel, is assembled as straight ARGB and is stored premultiplied.
 */
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace rt {
namespace {

constexpr int kMaxOctaves = 16;

// Where a coordinate falls on the lattice: the indices of the cell's two edges (wrapped at `period` when it
// is positive), the offset within the cell and its eased value. Every pixel of a column, or of a row,
// shares it.
struct LatticeAxis {
    int i0 = 0, i1 = 0;
    float t = 0, s = 0;

    LatticeAxis() = default;
    LatticeAxis(double at, int period) {
        const double f = std::floor(at);
        t = static_cast<float>(at - f);
        // The slope is zero at both edges, so neighbouring cells meet without a crease: 0.25
        // becomes 0.15625.
        s = t * t * (3 - 2 * t);
        // With period 3, index 3 becomes 0 and −1 becomes 2, so the last cell's far edge shares
        // gradients with the first cell's near edge. The second modulo is needed because % keeps a
        // negative sign. Without a period the mask alone repeats the lattice every 256 cells.
        auto wrap = [period](long long i) {
            if (period > 0) i = ((i % period) + period) % period;
            return static_cast<int>(i & 255);
        };
        const long long i = static_cast<long long>(f);
        i0 = wrap(i);
        i1 = wrap(i + 1);
    }
};

// One seeded gradient lattice; each channel gets its own.
struct Lattice {
    std::array<int, 512> perm{};
    std::array<std::array<float, 2>, 256> grad{};

    explicit Lattice(std::uint32_t seed) {
        // Park–Miller, so a seed gives the same noise on every platform.
        std::uint64_t state = seed % 2147483647u;
        // A zero state would stay zero through every multiplication.
        if (state == 0) state = 1;
        auto next = [&] {
            state = state * 16807 % 2147483647;
            return static_cast<std::uint32_t>(state);
        };
        std::array<int, 256> p{};
        for (int i = 0; i < 256; ++i) {
            p[i] = i;
            const double angle = (next() % 65536) / 65536.0 * 2 * std::numbers::pi;
            grad[i] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        }
        // The shuffle draws after all 256 angles; another order or number of draws would change
        // the noise of every seed.
        for (int i = 255; i > 0; --i)
            std::swap(p[i], p[next() % static_cast<std::uint32_t>(i + 1)]);
        // The second copy lets perm[i] + j, at most 255 + 255, index the table without wrapping.
        for (int i = 0; i < 512; ++i)
            perm[i] = p[i & 255];
    }

    // Gradient noise in about −1..1 at the lattice cell and offsets that `x` and `y` give.
    float noise(const LatticeAxis& x, const LatticeAxis& y) const {
        auto dot = [&](int i, int j, float dx, float dy) {
            const auto& g = grad[static_cast<std::size_t>(perm[static_cast<std::size_t>(perm[i] + j)])];
            return g[0] * dx + g[1] * dy;
        };
        const float tx = x.t, ty = y.t;
        const float a =
            dot(x.i0, y.i0, tx, ty) + x.s * (dot(x.i1, y.i0, tx - 1, ty) - dot(x.i0, y.i0, tx, ty));
        const float b = dot(x.i0, y.i1, tx, ty - 1) +
                        x.s * (dot(x.i1, y.i1, tx - 1, ty - 1) - dot(x.i0, y.i1, tx, ty - 1));
        // Gradients have length 1, so at a cell's centre each corner gives at most √½; the factor
        // brings that to 1.
        return std::numbers::sqrt2_v<float> * (a + y.s * (b - a));
    }
};

// Frequencies are in lattice cells per pixel, periods in cells (0 for no wrapping) and offsets in
// pixels.
struct Octave {
    double fx, fy;
    int px, py;
    double ox, oy;
    float amplitude;
};

} // namespace

void PixelBuffer::perlinNoise(const PerlinOptions& o) {
    if (!data_) return;
    const int octaves = std::clamp(o.octaves, 0, kMaxOctaves);
    // A base of 50 gives 0.02 cells a pixel. A zero, negative or non-finite base gives 0, which
    // keeps the noise constant along that axis.
    auto frequency = [](double base) { return std::isfinite(base) && base > 0 ? 1.0 / base : 0.0; };
    std::array<Octave, kMaxOctaves> oct{};
    double fx = frequency(o.baseX);
    double fy = frequency(o.baseY);
    for (int i = 0; i < octaves; ++i) {
        Octave& v = oct[static_cast<std::size_t>(i)];
        v.fx = fx;
        v.fy = fy;
        v.px = v.py = 0;
        // Stitching fits a whole number of lattice cells across the buffer, and wraps there.
        if (o.stitch) {
            // A width of 100 at base 30 holds 3.33 cells, so the period becomes 3 and the
            // frequency 0.03.
            if (fx > 0) {
                v.px = std::max(1, static_cast<int>(std::lround(width_ * fx)));
                v.fx = static_cast<double>(v.px) / width_;
            }
            if (fy > 0) {
                v.py = std::max(1, static_cast<int>(std::lround(height_ * fy)));
                v.fy = static_cast<double>(v.py) / height_;
            }
        }
        const QPointF off = static_cast<std::size_t>(i) < o.offsets.size() ? o.offsets[i] : QPointF();
        v.ox = std::isfinite(off.x()) ? off.x() : 0;
        v.oy = std::isfinite(off.y()) ? off.y() : 0;
        v.amplitude = std::ldexp(1.0f, -i);
        // The unrounded frequency is doubled, so rounding for stitching does not build up: in that
        // example the next octave fits 6.67, thus 7 cells, not 6.
        fx *= 2;
        fy *= 2;
    }
    const std::array<Lattice, 4> lattices{
        Lattice(static_cast<std::uint32_t>(o.seed)), Lattice(static_cast<std::uint32_t>(o.seed) + 1),
        Lattice(static_cast<std::uint32_t>(o.seed) + 2), Lattice(static_cast<std::uint32_t>(o.seed) + 3)};
    // The lattice columns of every octave, the same for each row.
    std::vector<LatticeAxis> columns(static_cast<std::size_t>(octaves) * static_cast<std::size_t>(width_));
    for (int i = 0; i < octaves; ++i) {
        const Octave& v = oct[static_cast<std::size_t>(i)];
        for (int x = 0; x < width_; ++x)
            columns[static_cast<std::size_t>(i) * width_ + x] = LatticeAxis((x + v.ox) * v.fx, v.px);
    }
    auto value = [&](const Lattice& l, int x, const LatticeAxis* rows) {
        float sum = 0;
        for (int i = 0; i < octaves; ++i) {
            const float n = l.noise(columns[static_cast<std::size_t>(i) * width_ + x], rows[i]);
            sum += (o.fractalNoise ? n : std::fabs(n)) * oct[static_cast<std::size_t>(i)].amplitude;
        }
        // Signed noise is centred, so a sum of 0 gives 128. Octave weights can add up to almost 2,
        // hence the clamp.
        const float u = o.fractalNoise ? (sum + 1) * 0.5f : sum;
        return static_cast<std::uint32_t>(std::clamp(u, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const int mask = o.channels;
    const bool red = mask & static_cast<int>(Channel::Red);
    const bool green = mask & static_cast<int>(Channel::Green);
    const bool blue = mask & static_cast<int>(Channel::Blue);
    const bool alpha = mask & static_cast<int>(Channel::Alpha);
    parallelFor(
        0, height_,
        [&](int y0, int y1) {
            std::array<LatticeAxis, kMaxOctaves> rows;
            for (int y = y0; y < y1; ++y) {
                for (int i = 0; i < octaves; ++i) {
                    const Octave& v = oct[static_cast<std::size_t>(i)];
                    rows[static_cast<std::size_t>(i)] = LatticeAxis((y + v.oy) * v.fy, v.py);
                }
                std::uint32_t* d = row(y);
                for (int x = 0; x < width_; ++x) {
                    std::uint32_t r = 0, g = 0, b = 0;
                    // Grey ignores the colour bits of the mask. Otherwise an unselected colour
                    // stays 0; unselected alpha is full either way.
                    if (o.grayScale) {
                        r = g = b = value(lattices[0], x, rows.data());
                    } else {
                        if (red) r = value(lattices[0], x, rows.data());
                        if (green) g = value(lattices[1], x, rows.data());
                        if (blue) b = value(lattices[2], x, rows.data());
                    }
                    const std::uint32_t a = alpha ? value(lattices[3], x, rows.data()) : 255;
                    d[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
                }
            }
        },
        4);
    ++generation_;
}

} // namespace rt
