#include "runtime/display/Renderer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/FilterCompare.h"
#include "runtime/display/FilterScale.h"
#include "runtime/display/RenderCache.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextFieldPaint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// A buffer being drawn into, with the device position of its pixel (0, 0) and the device rectangle that
// may change.
struct Surface {
    PixelBuffer* buffer;
    QPoint origin;
    QRect clip;

    QTransform local(const QTransform& toDevice) const {
        return toDevice * QTransform::fromTranslate(-origin.x(), -origin.y());
    }
    QRect localClip() const { return clip.translated(-origin); }
};

struct Context {
    bool screen;
    double deviceScale = 1; // device pixels per canvas pixel; filter quantities are canvas pixels
};

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t bufferKey(const PixelBuffer::Ptr& b) {
    if (!b) return 0;
    return mix(reinterpret_cast<std::uintptr_t>(b.get()), b->generation() * 2 + (b->isDisposed() ? 1 : 0));
}

std::uint64_t graphicsKey(const Graphics& g) {
    std::uint64_t h = g.generation();
    // Pictures used as fills can change under the drawing.
    for (const auto& item : g.items()) {
        if (item.fill)
            if (const auto* b = std::get_if<BitmapFill>(&*item.fill)) h = mix(h, bufferKey(b->bitmap));
        if (item.line)
            if (const auto* b = std::get_if<BitmapFill>(&item.line->paint)) h = mix(h, bufferKey(b->bitmap));
    }
    return h;
}

bool drawn(const DisplayObject& n, const Context& ctx) {
    return n.visible() && (ctx.screen || !n.screenOnly());
}

// What a node draws: its own content and every drawn descendant with its state.
std::uint64_t contentKey(const DisplayObject& n, const Context& ctx) {
    // The target (screen or buffer) is left out where it changes nothing, so a snapshot of the preview
    // canvas reuses the layers the screen cached.
    std::uint64_t h = n.contentRevision();
    if (const auto* b = dynamic_cast<const Bitmap*>(&n)) h = mix(h, bufferKey(b->bitmapData()));
    if (const auto* s = dynamic_cast<const Shape*>(&n)) h = mix(h, graphicsKey(s->graphics()));
    if (const auto* s = dynamic_cast<const Sprite*>(&n)) h = mix(h, graphicsKey(s->graphics()));
    if (const auto* t = dynamic_cast<const TextField*>(&n); t && ctx.screen) {
        const bool caret = t->isInput() && TextField::focused().get() == t;
        if (caret || t->border() || t->background()) h = mix(h, caret ? 3 : 4);
    }
    if (const auto* c = dynamic_cast<const Container*>(&n)) {
        for (const auto& child : c->children()) {
            if (!drawn(*child, ctx)) continue;
            h = mix(h, child->stateRevision());
            for (const Filter& f : child->filters())
                h = mix(h, filterInputGeneration(f));
            h = mix(h, contentKey(*child, ctx));
        }
    }
    return h;
}

bool sameLinear(const QTransform& a, const QTransform& b) {
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22();
}

bool sameTransform(const QTransform& a, const QTransform& b) {
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22() &&
           a.dx() == b.dx() && a.dy() == b.dy();
}

// `group` is the surface ALPHA and ERASE act on: the nearest LAYER ancestor's layer, else the target.
void renderNode(const DisplayObject& n, const QTransform& toDevice, Surface& s, Surface& group,
                double alphaMul, const Context& ctx, bool isRoot);

void paintCanvasBacking(const Canvas& c, const QTransform& toDevice, Surface& s, double alpha) {
    if (!c.backing()) return;
    QImage image = s.buffer->qimage();
    QPainter p(&image);
    p.setClipRect(s.localClip());
    p.setTransform(s.local(toDevice));
    p.setOpacity(alpha);
    p.fillRect(QRectF(c.canvasRect()), QColor::fromRgba(*c.backing()));
    p.end();
    s.buffer->touch();
}

// From a bitmap's buffer to the bitmap's own coordinates: a window of a larger picture lies at its place.
QTransform pixelsToLocal(const Bitmap& b) {
    const QPoint at = b.pixelRect().topLeft();
    return QTransform::fromTranslate(at.x(), at.y());
}

// The node's own drawing, beneath its children.
void paintOwnContent(const DisplayObject& n, const QTransform& toDevice, Surface& s, double alpha,
                     const Context& ctx) {
    const QTransform local = s.local(toDevice);
    if (const auto* c = dynamic_cast<const Canvas*>(&n)) paintCanvasBacking(*c, toDevice, s, alpha);
    if (const auto* sp = dynamic_cast<const Sprite*>(&n)) {
        paintGraphics(sp->graphics(), *s.buffer, local, s.localClip(), alpha);
    } else if (const auto* sh = dynamic_cast<const Shape*>(&n)) {
        paintGraphics(sh->graphics(), *s.buffer, local, s.localClip(), alpha);
    } else if (const auto* t = dynamic_cast<const TextField*>(&n)) {
        paintTextField(*t, *s.buffer, local, s.localClip(), alpha, ctx.screen);
    } else if (const auto* b = dynamic_cast<const Bitmap*>(&n)) {
        const auto& buf = b->bitmapData();
        if (buf && !buf->isDisposed())
            s.buffer->draw(*buf, pixelsToLocal(*b) * local, alpha, BlendMode::Normal, s.localClip(),
                           b->smoothing());
    }
}

void paintWithChildren(const DisplayObject& n, const QTransform& toDevice, Surface& s, Surface& group,
                       double alpha, const Context& ctx) {
    paintOwnContent(n, toDevice, s, alpha, ctx);
    if (const auto* c = dynamic_cast<const Container*>(&n)) {
        // A copy: the list must not change under the loop.
        const auto children = c->children();
        for (const auto& child : children)
            renderNode(*child, child->matrix() * toDevice, s, group, alpha, ctx, false);
    }
}

BlendMode compositeMode(BlendMode m) {
    return m == BlendMode::Layer ? BlendMode::Normal : m;
}

QRect deviceBounds(const DisplayObject& n, const QTransform& toDevice) {
    const QRectF local = n.localBounds();
    if (local.isEmpty() && !(local.width() > 0 || local.height() > 0)) return {};
    // Exact, not padded: with ALPHA and ERASE every pixel of this rectangle counts as covered by the source.
    return toDevice.mapRect(local).toAlignedRect();
}

// Where a filter's map point is measured from: the top-left corner, as drawn, of the node's own box (from
// its origin to the far corner of its content), so a map covers a flipped or turned node too.
QPoint filterAnchor(const DisplayObject& n, const QTransform& toDevice) {
    const QRectF content = n.localBounds();
    const QRectF box(QPointF(0, 0), QPointF(std::max(0.0, content.right()), std::max(0.0, content.bottom())));
    const QPointF corner = toDevice.mapRect(box).topLeft();
    return {static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y()))};
}

// Renders the node's content and children into a layer and runs its filters, reusing what is cached.
// Returns the final layer and its device rectangle, or null when nothing shows.
bool actsOnGroup(BlendMode m) {
    return m == BlendMode::Alpha || m == BlendMode::Erase;
}

// Draws onto the group the ALPHA and ERASE nodes inside `n` that belong to it (not inside a LAYER).
void renderGroupModes(const DisplayObject& n, const QTransform& toDevice, Surface& group, double alphaMul,
                      const Context& ctx) {
    const auto* c = dynamic_cast<const Container*>(&n);
    if (!c) return;
    const auto children = c->children();
    for (const auto& child : children) {
        if (!drawn(*child, ctx)) continue;
        const QTransform childDevice = child->matrix() * toDevice;
        if (actsOnGroup(child->blendMode()))
            renderNode(*child, childDevice, group, group, alphaMul, ctx, false);
        else if (child->blendMode() != BlendMode::Layer)
            renderGroupModes(*child, childDevice, group, alphaMul * child->alpha(), ctx);
    }
}

// The part of the layer before a filter that the filter works on: what it must read, except that a map
// lies at the node's place whatever the input, so a displacement takes its input whole.
QRect stageInput(const Filter& f, QRect layer, QRect read) {
    return f.as<DisplacementMapFilter>() ? layer : layer & read;
}

PixelBuffer::Ptr filteredLayer(const DisplayObject& n, const QTransform& toDevice, QRect needed,
                               Surface& group, const Context& ctx, QRect& outRect) {
    const FilterList& filters = n.filters();
    // What each filter must read so that the target's pixels come out right: no stage works on more.
    std::vector<QRect> reads(filters.size());
    for (std::size_t k = filters.size(); k-- > 0;) {
        needed = filterReadRect(scaleFilter(filters[k], ctx.deviceScale, false), needed);
        reads[k] = needed;
    }
    QRect contentRect = deviceBounds(n, toDevice);
    if (const auto* c = dynamic_cast<const Canvas*>(&n))
        contentRect &= toDevice.mapRect(QRectF(c->canvasRect())).toAlignedRect();
    // Beyond a window's pixels the picture draws nothing, so no layer needs to reach there.
    if (const auto* b = dynamic_cast<const Bitmap*>(&n); b && b->isWindow())
        contentRect &= toDevice.mapRect(QRectF(b->pixelRect())).toAlignedRect();
    contentRect &= needed;
    if (contentRect.isEmpty()) return nullptr;

    // A second slot keeps the layers of a second transform (a high-density screen beside 1:1 snapshots).
    RenderCache* slot = &n.renderCache();
    if (slot->valid && !sameLinear(slot->toDevice, toDevice)) {
        if (!slot->alternate) slot->alternate = std::make_unique<RenderCache>();
        slot = slot->alternate.get();
    }
    RenderCache& cache = *slot;
    // A LAYER node holds its ALPHA and ERASE descendants; any other leaves them to the outer group.
    const bool isolated = n.blendMode() == BlendMode::Layer;
    const std::uint64_t key = mix(contentKey(n, ctx), isolated ? 5 : 6);
    const bool contentHit = cache.valid && cache.contentKey == key &&
                            sameTransform(cache.toDevice, toDevice) && cache.contentRect == contentRect &&
                            cache.content;
    if (!contentHit) {
        cache.clear();
        cache.content = PixelBuffer::create(contentRect.width(), contentRect.height(), kTransparent);
        Surface layer{cache.content.get(), contentRect.topLeft(), contentRect};
        paintWithChildren(n, toDevice, layer, isolated ? layer : group, 1.0, ctx);
        cache.contentKey = key;
        cache.toDevice = toDevice;
        cache.contentRect = contentRect;
        cache.valid = true;
    }

    PixelBuffer::Ptr current = cache.content;
    QRect currentRect = contentRect;
    std::size_t i = 0;
    // Stages whose filter and input are unchanged are reused; the first change reruns it and all after.
    for (; i < filters.size() && i < cache.stages.size(); ++i) {
        const auto& st = cache.stages[i];
        if (st.filter != filters[i] || st.mapGeneration != filterInputGeneration(filters[i]) ||
            st.input != stageInput(filters[i], currentRect, reads[i]))
            break;
        current = st.pixels;
        currentRect = st.rect;
    }
    cache.stages.erase(cache.stages.begin() + static_cast<std::ptrdiff_t>(i), cache.stages.end());
    const QPoint anchor = filterAnchor(n, toDevice);
    for (; i < filters.size(); ++i) {
        const Filter& f = filters[i];
        const Filter device = scaleFilter(f, ctx.deviceScale);
        const auto* d = device.as<DisplacementMapFilter>();
        const QRect input = stageInput(f, currentRect, reads[i]);
        const QRect out = filterWriteRect(device, input);
        PixelBuffer::Ptr next;
        if (!out.isEmpty()) {
            next = PixelBuffer::create(out.width(), out.height(), kTransparent);
            if (d) {
                DisplacementMapFilter placed = *d;
                placed.mapPoint += anchor - currentRect.topLeft();
                runFilter(Filter(placed), *current, current->rect(), *next,
                          currentRect.topLeft() - out.topLeft());
            } else {
                runFilter(device, *current, input.translated(-currentRect.topLeft()), *next,
                          input.topLeft() - out.topLeft());
            }
        } else {
            next = PixelBuffer::create(1, 1, kTransparent);
        }
        current = next;
        currentRect = out.isEmpty() ? QRect(currentRect.topLeft(), QSize(1, 1)) : out;
        cache.stages.push_back(RenderCache::Stage{f, filterInputGeneration(f), input, current, currentRect});
    }
    outRect = currentRect;
    return current;
}

void renderNode(const DisplayObject& n, const QTransform& toDevice, Surface& s, Surface& group,
                double alphaMul, const Context& ctx, bool isRoot) {
    if (!isRoot && !drawn(n, ctx)) return;
    const double alpha = isRoot ? alphaMul : n.alpha() * alphaMul;
    const BlendMode mode = isRoot ? BlendMode::Normal : n.blendMode();
    // Inside another node's layer, ALPHA and ERASE wait for the pass that draws them onto their group.
    if (actsOnGroup(mode) && s.buffer != group.buffer) return;
    // With ALPHA an alpha of 0 still clears what lies beneath, so it is not skipped.
    if (alpha <= 0 && mode != BlendMode::Alpha) return;
    if (s.clip.isEmpty()) return;

    const bool hasFilters = !n.filters().empty();
    const auto* container = dynamic_cast<const Container*>(&n);
    const bool hasChildren = container && container->numChildren() > 0;

    if (!hasFilters) {
        if (const auto* b = dynamic_cast<const Bitmap*>(&n)) {
            // Fast path: a plain picture goes straight onto the surface with its mode.
            const auto& buf = b->bitmapData();
            if (buf && !buf->isDisposed())
                s.buffer->draw(*buf, pixelsToLocal(*b) * s.local(toDevice), alpha, compositeMode(mode),
                               s.localClip(), b->smoothing());
            return;
        }
        const bool plainMode = mode == BlendMode::Normal || (mode == BlendMode::Layer && !hasChildren);
        if (plainMode && (!hasChildren || alpha >= 1.0)) {
            paintWithChildren(n, toDevice, s, group, alpha, ctx);
            return;
        }
    }

    QRect layerRect;
    // Drawn on the group itself: this node's ALPHA and ERASE descendants act on it first.
    if (s.buffer == group.buffer && mode != BlendMode::Layer)
        renderGroupModes(n, toDevice, group, alpha, ctx);
    const PixelBuffer::Ptr layer = filteredLayer(n, toDevice, s.clip, group, ctx, layerRect);
    if (!layer) return;
    const QTransform at =
        QTransform::fromTranslate(layerRect.x() - s.origin.x(), layerRect.y() - s.origin.y());
    s.buffer->draw(*layer, at, alpha, compositeMode(mode), s.localClip(), false);
}

QRect rootClip(const DisplayObject& root, const PixelBuffer& dest, const QTransform& m) {
    QRect clip = dest.rect();
    if (const auto* c = dynamic_cast<const Canvas*>(&root))
        clip &= m.mapRect(QRectF(c->canvasRect())).toRect();
    return clip;
}

} // namespace

void renderToBuffer(const DisplayObject& root, PixelBuffer& dest, const QTransform& m,
                    bool includeScreenOnly) {
    if (dest.isDisposed()) return;
    Surface s{&dest, QPoint(0, 0), rootClip(root, dest, m)};
    const Context ctx{includeScreenOnly};
    renderNode(root, m, s, s, 1.0, ctx, true);
    dest.touch();
}

void renderForScreen(const DisplayObject& root, PixelBuffer& dest, double deviceScale) {
    if (dest.isDisposed()) return;
    if (!std::isfinite(deviceScale) || deviceScale <= 0) deviceScale = 1;
    const QTransform m = QTransform::fromScale(deviceScale, deviceScale);
    Surface s{&dest, QPoint(0, 0), rootClip(root, dest, m)};
    Context ctx{true};
    ctx.deviceScale = deviceScale;
    renderNode(root, m, s, s, 1.0, ctx, true);
    dest.touch();
}

void drawToBuffer(const DisplayObject& root, PixelBuffer& dest, const QTransform& m, double alpha,
                  BlendMode mode, std::optional<QRect> clip, bool includeScreenOnly) {
    if (dest.isDisposed()) return;
    QRect c = rootClip(root, dest, m);
    if (clip) c &= *clip;
    if (c.isEmpty()) return;
    const Context ctx{includeScreenOnly};
    if ((mode == BlendMode::Normal || mode == BlendMode::Layer) && alpha >= 1.0) {
        Surface s{&dest, QPoint(0, 0), c};
        renderNode(root, m, s, s, 1.0, ctx, true);
        dest.touch();
        return;
    }
    // The whole drawing is one source: drawn alone, then composited, so its bounds limit ALPHA and ERASE.
    QRect area = deviceBounds(root, m);
    if (const auto* cv = dynamic_cast<const Canvas*>(&root))
        area &= m.mapRect(QRectF(cv->canvasRect())).toRect();
    for (const Filter& f : root.filters())
        area = filterWriteRect(f, area);
    area &= c;
    if (area.isEmpty()) return;
    auto layer = PixelBuffer::create(area.width(), area.height(), kTransparent);
    Surface s{layer.get(), area.topLeft(), QRect(area)};
    renderNode(root, m, s, s, 1.0, ctx, true);
    dest.draw(*layer, QTransform::fromTranslate(area.x(), area.y()), alpha, mode, c, false);
}

std::uint64_t renderSignature(const DisplayObject& root, bool includeScreenOnly) {
    const Context ctx{includeScreenOnly};
    std::uint64_t h = mix(contentKey(root, ctx), root.stateRevision());
    for (const Filter& f : root.filters())
        h = mix(h, filterInputGeneration(f));
    return h;
}

namespace {

DisplayObject* hitNode(const DisplayObject& n, const QTransform& toRoot, QPointF p) {
    if (!n.visible()) return nullptr;
    bool invertible = false;
    const QPointF local = toRoot.inverted(&invertible).map(p);
    if (!invertible) return nullptr;
    auto* self = const_cast<DisplayObject*>(&n);
    if (const auto* c = dynamic_cast<const Container*>(&n)) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (DisplayObject* hit = hitNode(**it, (*it)->matrix() * toRoot, p)) return hit;
    }
    if (const auto* sp = dynamic_cast<const Sprite*>(&n); sp && sp->graphics().hitTest(local)) return self;
    if (dynamic_cast<const TextField*>(&n) && n.localBounds().contains(local)) return self;
    return nullptr;
}

} // namespace

DisplayObject* hitTest(const DisplayObject& root, QPointF rootPoint) {
    return hitNode(root, QTransform(), rootPoint);
}

} // namespace rt
