#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace rt {

// Colours are 24-bit RGB numbers; alphas are 0..1; angles are degrees clockwise from +x (y down);
// distances and blur widths are pixels of the canvas the filter runs in.

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    bool operator==(const BlurFilter&) const = default;
};

struct ColorMatrixFilter {
    // Rows R, G, B, A of [r g b a offset], on straight 0..255 values.
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    bool operator==(const ColorMatrixFilter&) const = default;
};

struct ConvolutionFilter {
    int matrixX = 3;
    int matrixY = 3;
    std::vector<double> matrix; // row by row, matrixX * matrixY values
    double divisor = 1;
    double bias = 0;
    bool preserveAlpha = true;
    bool clamp = true;
    std::uint32_t color = 0;
    double alpha = 0;

    bool operator==(const ConvolutionFilter&) const = default;
};

enum class DisplacementMode { Wrap, Clamp, Ignore, Color };

struct DisplacementMapFilter {
    PixelBuffer::Ptr
        mapBitmap; // shared: the filter reads the map as it is when applied; compared by identity
    QPoint mapPoint{0, 0};
    Channel componentX = Channel::Red;
    Channel componentY = Channel::Red;
    double scaleX = 0;
    double scaleY = 0;
    DisplacementMode mode = DisplacementMode::Wrap;
    std::uint32_t color = 0;
    double alpha = 0;

    bool operator==(const DisplacementMapFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;
    std::uint32_t color = 0;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;

    bool operator==(const DropShadowFilter&) const = default;
};

struct GlowFilter {
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

enum class BevelType { Inner, Outer, Full };

struct BevelFilter {
    double distance = 4;
    double angle = 45;
    std::uint32_t highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    std::uint32_t shadowColor = 0x000000;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    BevelType type = BevelType::Inner;
    bool knockout = false;

    bool operator==(const BevelFilter&) const = default;
};

// Gradient stops for the gradient bevel and gradient glow: colour, alpha and ratio 0..255 per stop.
struct GradientStops {
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;

    bool operator==(const GradientStops&) const = default;
};

struct GradientBevelFilter {
    double distance = 4;
    double angle = 45;
    GradientStops gradient;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    BevelType type = BevelType::Inner;
    bool knockout = false;

    bool operator==(const GradientBevelFilter&) const = default;
};

struct GradientGlowFilter {
    double distance = 4;
    double angle = 45;
    GradientStops gradient;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    BevelType type = BevelType::Inner;
    bool knockout = false;

    bool operator==(const GradientGlowFilter&) const = default;
};

using FilterVariant =
    std::variant<BlurFilter, ColorMatrixFilter, ConvolutionFilter, DisplacementMapFilter, DropShadowFilter,
                 GlowFilter, BevelFilter, GradientBevelFilter, GradientGlowFilter>;

// The last branch of an `if constexpr` visitor over FilterVariant: a kind the visitor misses fails to
// compile.
template <typename Kind> inline constexpr bool kFilterKindMissing = false;

// One live filter of any kind; a value type.
struct Filter {
    FilterVariant value;

    template <typename T> Filter(T kind) : value(std::move(kind)) {}

    template <typename T> bool is() const { return std::holds_alternative<T>(value); }
    template <typename T> const T* as() const { return std::get_if<T>(&value); }
    template <typename T> T* as() { return std::get_if<T>(&value); }

    bool operator==(const Filter&) const = default;
};

// An ordered list of live filters. Nodes take a copy when one is assigned, so a later change of the
// caller's list shows only at its next assignment.
using FilterList = std::vector<Filter>;

// The rectangle a filter reads to produce `rect`, and the rectangle it writes from source `rect`.
QRect filterReadRect(const Filter& filter, QRect rect);
QRect filterWriteRect(const Filter& filter, QRect rect);

// Runs one filter: `source` pixels in `sourceRect` are filtered into `dest` at `destPoint`;
// `dest` may be `source`. Pixels outside `source` count as transparent.
void runFilter(const Filter& filter, const PixelBuffer& source, QRect sourceRect, PixelBuffer& dest,
               QPoint destPoint);

} // namespace rt
