#pragma once

#include "runtime/pixels/PixelBuffer.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace rt {

// Colours are 24-bit RGB numbers; alphas are 0..1; angles are degrees clockwise from +x (y down);
// distances and blur widths are pixels of the canvas the filter runs in. docs/runtime.md gives the
// formula of each kind.

struct BlurFilter {
    double blurX = 4; // box width along rows, pixels; <= 1 is no blur, above 255 counts as 255
    double blurY = 4; // box width along columns, pixels; likewise
    int quality = 1;  // box passes, 1..3: 3 comes close to a Gaussian

    bool operator==(const BlurFilter&) const = default;
};

struct ColorMatrixFilter {
    // Rows R, G, B, A of [r g b a offset], on straight 0..255 values: the factors of the source's four
    // channels, then an offset in channel units; each result is clamped to 0..255.
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    bool operator==(const ColorMatrixFilter&) const = default;
};

struct ConvolutionFilter {
    int matrixX = 3; // kernel columns, 1..15; a centre at matrixX / 2
    int matrixY = 3; // kernel rows, 1..15
    // Row by row, matrixX * matrixY weights of the straight neighbours; another count leaves pixels as
    // they are.
    std::vector<double> matrix;
    double divisor = 1;        // the weighted sum is divided by it; 0 counts as 1
    double bias = 0;           // added after the division, in channel units 0..255
    bool preserveAlpha = true; // keep the source's alpha and convolve colour only
    bool clamp = true;         // beyond the edge repeat the nearest edge pixel, else use color/alpha
    std::uint32_t color = 0;   // the substitute beyond the edge when clamp is off
    double alpha = 0;          // its alpha, 0..1

    bool operator==(const ConvolutionFilter&) const = default;
};

// Where a displaced point falls outside the source: carried over to the opposite edge, held to the nearest
// edge, the pixel left unmoved, or the substitute colour shown.
enum class DisplacementMode { Wrap, Clamp, Ignore, Color };

struct DisplacementMapFilter {
    // Shared: the filter reads the map as it is when applied; compared by identity.
    PixelBuffer::Ptr mapBitmap;
    // Where the map's top-left pixel lies, in pixels from the top-left corner of the node's own box as
    // drawn (docs/filter-placement.md), or from the rectangle's corner when applied to a buffer.
    QPoint mapPoint{0, 0};
    Channel componentX = Channel::Red; // the map channel, read straight, that moves pixels along x
    Channel componentY = Channel::Red; // and along y
    double scaleX = 0; // a channel value c moves by (c − 128) · scaleX / 256 pixels: 128 stays put
    double scaleY = 0; // likewise along y
    DisplacementMode mode = DisplacementMode::Wrap; // for a point that falls outside the source
    std::uint32_t color = 0;                        // the substitute of DisplacementMode::Color
    double alpha = 0;                               // its alpha, 0..1

    bool operator==(const DisplacementMapFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;     // how far the shadow lies from the object, pixels
    double angle = 45;       // towards where, degrees
    std::uint32_t color = 0; // the shadow's colour
    double alpha = 1;        // its opacity, 0..1
    double blurX = 4;        // blur of the object's alpha, as BlurFilter
    double blurY = 4;        // the same along columns
    double strength = 1;     // multiplies the blurred alpha before it is clamped to 1; 0..255
    int quality = 1;         // blur passes, 1..3
    bool inner = false;      // a shadow inside the object's edges, drawn over it
    bool knockout = false;   // leave the shadow without the object
    bool hideObject = false; // the shadow alone and whole, not cut by the object

    bool operator==(const DropShadowFilter&) const = default;
};

struct GlowFilter {
    std::uint32_t color = 0xFF0000; // the glow's colour
    double alpha = 1;               // its opacity, 0..1
    double blurX = 6;               // how far the glow reaches: blur of the object's alpha, as BlurFilter
    double blurY = 6;               // the same along columns
    double strength = 2;            // multiplies the blurred alpha before it is clamped to 1; 0..255
    int quality = 1;                // blur passes, 1..3
    bool inner = false;    // glow inside the object's edges, drawn over it, instead of around it beneath
    bool knockout = false; // leave the glow without the object

    bool operator==(const GlowFilter&) const = default;
};

// Where an edge effect lies: inside the object's edges (drawn over it), outside them (beneath it), or both.
enum class BevelType { Inner, Outer, Full };

struct BevelFilter {
    double distance = 4; // depth: how far apart the two sides of an edge are compared, pixels
    double angle = 45;   // where the light comes from, degrees: 45 lights the top-left edges
    std::uint32_t highlightColor = 0xFFFFFF; // on the edges that face the light
    double highlightAlpha = 1;               // 0..1
    std::uint32_t shadowColor = 0x000000;    // on the edges that face away
    double shadowAlpha = 1;                  // 0..1
    double blurX = 4;                        // softness: blur of the object's alpha, as BlurFilter
    double blurY = 4;                        // the same along columns
    double strength = 1;               // multiplies the edge difference before it is clamped to 1; 0..255
    int quality = 1;                   // blur passes, 1..3
    BevelType type = BevelType::Inner; // inner bevel over the object, outer beneath it, or full over it
    bool knockout = false;             // leave the bevel without the object

    bool operator==(const BevelFilter&) const = default;
};

// Gradient stops for the gradient bevel and gradient glow: colour, alpha and ratio 0..255 per stop, at most
// 16; the three lists run side by side, and stops beyond the shortest are not used.
struct GradientStops {
    std::vector<std::uint32_t> colors; // 24-bit RGB of each stop
    std::vector<double> alphas;        // 0..1, clamped
    std::vector<double> ratios;        // position along the gradient, 0..255; stable-sorted before use

    bool operator==(const GradientStops&) const = default;
};

struct GradientBevelFilter {
    double distance = 4;    // as BevelFilter
    double angle = 45;      // as BevelFilter
    GradientStops gradient; // index 255 on the lit side of an edge, 128 where flat, 0 on the shadow side
    double blurX = 4;       // as BevelFilter
    double blurY = 4;       // the same along columns
    double strength = 1;    // as BevelFilter
    int quality = 1;        // blur passes, 1..3
    BevelType type = BevelType::Inner; // as BevelFilter
    bool knockout = false;             // leave the bevel without the object

    bool operator==(const GradientBevelFilter&) const = default;
};

struct GradientGlowFilter {
    double distance = 4;    // how far the glow is moved, pixels
    double angle = 45;      // towards where, degrees
    GradientStops gradient; // the glow's mask 0..1 picks index 255 · mask: 0 is its faint far edge
    double blurX = 4;       // how far the glow reaches, as GlowFilter
    double blurY = 4;       // the same along columns
    double strength = 1;    // multiplies the blurred alpha before it is clamped to 1; 0..255
    int quality = 1;        // blur passes, 1..3
    BevelType type = BevelType::Inner; // inner glow, outer glow beneath, or full: unmasked over the object
    bool knockout = false;             // leave the glow without the object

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
    FilterVariant value; // the parameters of its kind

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
