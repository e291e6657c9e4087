/*
 * Fills a buffer with seeded gradient noise summed over octaves. A table of per-octave frequency,
 * wrap period, offset and amplitude is worked out first, then four lattices are built from
 * consecutive seeds, and the rows are filled through parallelFor. The row work only reads the
 * table and lattices and writes its own rows, so it needs no locking. Channel values are computed
 * as straight colour and premultiplied as they are stored.
 */
#include "runtime/parallel/ParallelFor.h"
#include "runtime/pixels/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rt {
namespace {

constexpr int kMaxOctaves = 16;

// One seeded gradient lattice; each channel gets its own.
struct Lattice {
    // The 256-entry permutation stored twice: perm[i] + j reaches 255 + 255 = 510, so the second
    // lookup needs no wrap.
    std::array<int, 512> perm{};
    std::array<std::array<float, 2>, 256> grad{};

    explicit Lattice(std::uint32_t seed) {
        // Park–Miller, so a seed gives the same noise on every platform.
        std::uint64_t state = seed % 2147483647u;
        // Zero would stay zero under the multiplication below, making every draw the same; seeds 0
        // and 2147483647 both land here.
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
        // The shuffle continues the sequence after the 256 angle draws, so reordering or adding
        // draws changes the picture for every seed.
        for (int i = 255; i > 0; --i)
            std::swap(p[i], p[next() % static_cast<std::uint32_t>(i + 1)]);
        for (int i = 0; i < 512; ++i)
            perm[i] = p[i & 255];
    }

    // Gradient noise in about −1..1; lattice indices wrap at `px`, `py` when those are positive.
    float noise(double x, double y, int px, int py) const {
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        const float tx = static_cast<float>(x - fx);
        const float ty = static_cast<float>(y - fy);
        auto wrap = [](long long i, int period) {
            // The second modulo brings negative indices into range: with period 4, -1 gives (-1 +
            // 4) % 4 = 3.
            if (period > 0) i = ((i % period) + period) % period;
            return static_cast<int>(i & 255);
        };
        const long long ix = static_cast<long long>(fx);
        const long long iy = static_cast<long long>(fy);
        const int x0 = wrap(ix, px), x1 = wrap(ix + 1, px);
        const int y0 = wrap(iy, py), y1 = wrap(iy + 1, py);
        auto dot = [&](int i, int j, float dx, float dy) {
            const auto& g = grad[static_cast<std::size_t>(perm[static_cast<std::size_t>(perm[i] + j)])];
            return g[0] * dx + g[1] * dy;
        };
        // The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
        auto fade = [](float t) { return t * t * (3 - 2 * t); };
        const float sx = fade(tx);
        const float sy = fade(ty);
        const float a = dot(x0, y0, tx, ty) + sx * (dot(x1, y0, tx - 1, ty) - dot(x0, y0, tx, ty));
        const float b =
            dot(x0, y1, tx, ty - 1) + sx * (dot(x1, y1, tx - 1, ty - 1) - dot(x0, y1, tx, ty - 1));
        // With unit gradients each corner contributes at most √½ at the cell centre, so √2
        // stretches the peak to about 1.
        return std::numbers::sqrt2_v<float> * (a + sy * (b - a));
    }
};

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
    // An unusable base gives frequency 0, which pins the coordinate at 0 so the noise does not
    // vary along that axis.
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
            if (fx > 0) {
                // Width 100 with base 30 gives 3.33 cells, rounded to 3, so the frequency becomes
                // 0.03. The next octave doubles the unrounded fx and rounds 6.67 to 7.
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
        fx *= 2;
        fy *= 2;
    }
    const std::array<Lattice, 4> lattices{
        Lattice(static_cast<std::uint32_t>(o.seed)), Lattice(static_cast<std::uint32_t>(o.seed) + 1),
        Lattice(static_cast<std::uint32_t>(o.seed) + 2), Lattice(static_cast<std::uint32_t>(o.seed) + 3)};
    auto value = [&](const Lattice& l, int x, int y) {
        float sum = 0;
        for (int i = 0; i < octaves; ++i) {
            const Octave& v = oct[static_cast<std::size_t>(i)];
            const float n = l.noise((x + v.ox) * v.fx, (y + v.oy) * v.fy, v.px, v.py);
            sum += (o.fractalNoise ? n : std::fabs(n)) * v.amplitude;
        }
        // Signed noise moves from -1..1 to 0..1, while absolute values already start at 0.
        // Amplitudes 1 + ½ + ¼ can pass 1, hence the clamp. With no octaves this yields 128 or 0.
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
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* d = row(y);
                for (int x = 0; x < width_; ++x) {
                    std::uint32_t r = 0, g = 0, b = 0;
                    // Grey ignores the red, green and blue switches; alpha still follows its own
                    // switch and lattice.
                    if (o.grayScale) {
                        r = g = b = value(lattices[0], x, y);
                    } else {
                        if (red) r = value(lattices[0], x, y);
                        if (green) g = value(lattices[1], x, y);
                        if (blue) b = value(lattices[2], x, y);
                    }
                    const std::uint32_t a = alpha ? value(lattices[3], x, y) : 255;
                    d[x] = premultiply((a << 24) | (r << 16) | (g << 8) | b);
                }
            }
        },
        4);
    ++generation_;
}

} // namespace rt
