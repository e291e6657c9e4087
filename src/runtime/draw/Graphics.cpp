/*
 * Records drawing commands as items and answers questions about their extent and hits without
 * painting them. The fill and line calls only set the current styles; the draw methods build a
 * path and pass it to add, which stores it with a copy of both styles and the current fill id.
 * Neighbouring items with the same non-zero id count as one even-odd path. Changes to the styles
 * or the items end in touch, which moves the generation on.
 */
#include "runtime/draw/Graphics.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

QRectF normalised(double x, double y, double w, double h) {
    return QRectF(x, y, w, h).normalized();
}

} // namespace

void Graphics::touch() {
    ++generation_;
}

void Graphics::clear() {
    items_.clear();
    fill_.reset();
    line_.reset();
    // nextFillId_ and generation_ keep counting across a clear; rewinding the generation could let
    // a cache take new content for the drawing it already holds.
    fillId_ = 0;
    touch();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    fill_ = SolidFill{color & 0xFFFFFF, std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0)};
    // A new id is taken even when the colour is the same as before, so shapes drawn before and
    // after this call cannot cut holes in each other.
    fillId_ = nextFillId_++;
    touch();
}

void Graphics::beginBitmapFill(PixelBuffer::Ptr bitmap, std::optional<QTransform> matrix, bool repeat,
                               bool smooth) {
    fill_ = BitmapFill{std::move(bitmap), matrix, repeat, smooth};
    fillId_ = nextFillId_++;
    touch();
}

void Graphics::beginGradientFill(GradientType type, std::vector<GradientStop> stops, const GradientBox& box,
                                 SpreadMethod spread) {
    fill_ = GradientFill{type, std::move(stops), box, spread};
    fillId_ = nextFillId_++;
    touch();
}

void Graphics::endFill() {
    fill_.reset();
    fillId_ = nextFillId_++;
    touch();
}

void Graphics::lineStyle(double width, std::uint32_t color, double alpha) {
    // NaN has to be caught before the clamp below, because std::max(0.0, NaN) returns 0 and would
    // give a hairline instead of no outline. Negative widths do become that hairline.
    if (std::isnan(width)) {
        line_.reset();
    } else {
        line_ = LineStyle{std::max(0.0, width),
                          SolidFill{color & 0xFFFFFF, std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0)}};
    }
    touch();
}

void Graphics::lineBitmapStyle(PixelBuffer::Ptr bitmap, std::optional<QTransform> matrix, bool repeat,
                               bool smooth) {
    // The width comes from the current outline, so call lineStyle first to choose one; with no
    // outline set it is 1.
    const double width = line_ ? line_->width : 1.0;
    line_ = LineStyle{width, BitmapFill{std::move(bitmap), matrix, repeat, smooth}};
    touch();
}

void Graphics::noLine() {
    line_.reset();
    touch();
}

void Graphics::add(QPainterPath path) {
    if (!fill_ && !line_) return;
    path.setFillRule(Qt::OddEvenFill);
    // Items without a fill are stored under id 0, which is not grouped, so outline-only shapes
    // stay separate.
    items_.push_back(Item{std::move(path), fill_, line_, fill_ ? fillId_ : 0});
    touch();
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (!finite({x, y, width, height})) return;
    QPainterPath p;
    p.addRect(normalised(x, y, width, height));
    add(std::move(p));
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             std::optional<double> ellipseHeight) {
    const double eh = ellipseHeight.value_or(ellipseWidth);
    if (!finite({x, y, width, height, ellipseWidth, eh})) return;
    const QRectF r = normalised(x, y, width, height);
    QPainterPath p;
    // The ellipse sizes are diameters: they are halved and then limited to half the side, so an
    // ellipse 40 wide on a rectangle 30 wide gets a radius of 15.
    p.addRoundedRect(r, std::clamp(ellipseWidth / 2, 0.0, r.width() / 2),
                     std::clamp(eh / 2, 0.0, r.height() / 2));
    add(std::move(p));
}

void Graphics::drawRoundRectComplex(double x, double y, double width, double height,
                                    const CornerRadii& radii) {
    if (!finite({x, y, width, height, radii.topLeft, radii.topRight, radii.bottomLeft, radii.bottomRight}))
        return;
    const QRectF r = normalised(x, y, width, height);
    const double limit = std::min(r.width(), r.height()) / 2;
    const auto clampR = [limit](double v) { return std::clamp(v, 0.0, limit); };
    const double tl = clampR(radii.topLeft), tr = clampR(radii.topRight);
    const double bl = clampR(radii.bottomLeft), br = clampR(radii.bottomRight);
    const double l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    // The outline runs clockwise from the end of the top-left corner. arcTo measures degrees
    // counter-clockwise from three o'clock, so a sweep of -90 turns clockwise on screen, and each
    // 2r × 2r box makes the arc start where the line before it ended. A zero radius skips its arc
    // and leaves a sharp corner.
    QPainterPath p;
    p.moveTo(l + tl, t);
    p.lineTo(rr - tr, t);
    if (tr > 0) p.arcTo(QRectF(rr - 2 * tr, t, 2 * tr, 2 * tr), 90, -90);
    p.lineTo(rr, b - br);
    if (br > 0) p.arcTo(QRectF(rr - 2 * br, b - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(l + bl, b);
    if (bl > 0) p.arcTo(QRectF(l, b - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(l, t + tl);
    if (tl > 0) p.arcTo(QRectF(l, t, 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    add(std::move(p));
}

void Graphics::drawCircle(double x, double y, double radius) {
    if (!finite({x, y, radius})) return;
    radius = std::abs(radius);
    QPainterPath p;
    p.addEllipse(QPointF(x, y), radius, radius);
    add(std::move(p));
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    if (!finite({x, y, width, height})) return;
    QPainterPath p;
    p.addEllipse(normalised(x, y, width, height));
    add(std::move(p));
}

QRectF Graphics::bounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Item& item : items_) {
        QRectF r = item.path.boundingRect();
        if (item.line) {
            // Half of a stroke lies outside its path, so a width of 4 adds 2 on each side; a
            // hairline is counted as 1 wide and adds 0.5.
            const double half = std::max(item.line->width, 1.0) / 2;
            r.adjust(-half, -half, half, half);
        }
        if (!any) {
            // The first item sets the box outright; merging it with the initial zeros would pull
            // the origin into the bounds.
            x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
            any = true;
        } else {
            x0 = std::min(x0, r.left()), y0 = std::min(y0, r.top());
            x1 = std::max(x1, r.right()), y1 = std::max(y1, r.bottom());
        }
    }
    return any ? QRectF(x0, y0, x1 - x0, y1 - y0) : QRectF();
}

bool Graphics::hitTest(QPointF point) const {
    std::size_t i = 0;
    while (i < items_.size()) {
        const std::uint64_t id = items_[i].fillId;
        QPainterPath group;
        group.setFillRule(Qt::OddEvenFill);
        std::size_t j = i;
        // The j == i case admits an item with id 0 as a group of its own, so j always ends up past
        // i and the outer loop advances.
        for (; j < items_.size() && items_[j].fillId == id && (id != 0 || j == i); ++j)
            group.addPath(items_[j].path);
        // Neither the fill's alpha nor its kind is looked at, so a fully transparent fill still
        // catches the point, while an outline alone does not.
        if (id != 0 && items_[i].fill && group.contains(point)) return true;
        i = j;
    }
    return false;
}

} // namespace rt
