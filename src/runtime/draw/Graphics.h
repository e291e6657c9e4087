#pragma once

#include "runtime/draw/Gradient.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace rt {

struct SolidFill {
    std::uint32_t color = 0; // 24-bit RGB
    double alpha = 1;
};

// A picture repeated from the shape's origin, unsmoothed, unless a matrix places it.
struct BitmapFill {
    PixelBuffer::Ptr bitmap;
    std::optional<QTransform> matrix;
    bool repeat = true;
    bool smooth = false;
};

struct GradientFill {
    GradientType type = GradientType::Linear;
    std::vector<GradientStop> stops;
    GradientBox box;
    SpreadMethod spread = SpreadMethod::Pad;
};

using FillStyle = std::variant<SolidFill, BitmapFill, GradientFill>;

struct LineStyle {
    double width = 1; // 0 is a one-pixel hairline
    std::variant<SolidFill, BitmapFill> paint;
};

struct CornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;
};

// A recorded list of drawing commands that a Sprite or Shape replays. Shapes drawn under one fill form
// one path (even-odd); each beginFill or endFill closes the path before it.
class Graphics {
public:
    void clear();

    void beginFill(std::uint32_t color, double alpha = 1);
    void beginBitmapFill(PixelBuffer::Ptr bitmap, std::optional<QTransform> matrix = std::nullopt,
                         bool repeat = true, bool smooth = false);
    void beginGradientFill(GradientType type, std::vector<GradientStop> stops, const GradientBox& box,
                           SpreadMethod spread = SpreadMethod::Pad);
    void endFill();

    // A width that is not a number turns the outline off.
    void lineStyle(double width, std::uint32_t color = 0, double alpha = 1);
    void lineBitmapStyle(PixelBuffer::Ptr bitmap, std::optional<QTransform> matrix = std::nullopt,
                         bool repeat = true, bool smooth = false);
    void noLine();

    void drawRect(double x, double y, double width, double height);
    // Corner ellipse of ellipseWidth × ellipseHeight (height defaults to the width), as one radius pair.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       std::optional<double> ellipseHeight = std::nullopt);
    // Per-corner radii, each limited to half the shorter side.
    void drawRoundRectComplex(double x, double y, double width, double height, const CornerRadii& radii);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    // Union of every fill (transparent ones included) and outline, in the owner's coordinates.
    QRectF bounds() const;
    bool isEmpty() const { return items_.empty(); }
    // Bumped by every command, so caches can tell the drawing changed.
    std::uint64_t generation() const { return generation_; }
    // True when a point of the owner's coordinates lies inside a fill.
    bool hitTest(QPointF point) const;

    struct Item {
        QPainterPath path;
        std::optional<FillStyle> fill;
        std::optional<LineStyle> line;
        std::uint64_t fillId = 0; // items with one fillId share one even-odd path
    };
    const std::vector<Item>& items() const { return items_; }

private:
    void add(QPainterPath path);
    void touch();

    std::vector<Item> items_;
    std::optional<FillStyle> fill_;
    std::optional<LineStyle> line_;
    std::uint64_t fillId_ = 0;
    std::uint64_t nextFillId_ = 1;
    std::uint64_t generation_ = 0;
};

// Paints a drawing into `dest` (source over), with `toDevice` mapping the owner's coordinates to `dest`'s
// pixels, limited to `clip` and multiplied by `alpha`. Gradient colours come from our own evaluator.
void paintGraphics(const Graphics& graphics, PixelBuffer& dest, const QTransform& toDevice, QRect clip,
                   double alpha = 1.0);

} // namespace rt
