/*
 * Holds a node's transform, look, listeners and revision numbers. Position lives only in the
 * matrix; scale and rotation are kept beside it and either rebuild the matrix or are derived from
 * it by setMatrix(). Changes to what a node draws go through contentChanged(), changes to how it
 * is placed or composited through stateChanged(), and both mark the ancestors, which is how cached
 * layers and the screen learn of them. Non-finite geometry is rejected before anything is stored.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/Container.h"
#include "runtime/display/RenderCache.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// One counter for every node, so a revision value is never reused by another node or change.
std::uint64_t nextRevision() {
    // Incremented before use, so the first value is 1 and 0 is never handed out. The counter is
    // not atomic: nodes are to be created and changed on one thread.
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

DisplayObject::DisplayObject() : contentRevision_(nextRevision()), stateRevision_(nextRevision()) {}
DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double x) {
    if (!std::isfinite(x)) return; // a position that is not a number is ignored
    // Only the translation is replaced; the linear part is passed back unchanged, so a skew set by
    // setMatrix() survives a move.
    matrix_.setMatrix(matrix_.m11(), matrix_.m12(), 0, matrix_.m21(), matrix_.m22(), 0, x, matrix_.dy(), 1);
    stateChanged();
}

void DisplayObject::setY(double y) {
    if (!std::isfinite(y)) return;
    matrix_.setMatrix(matrix_.m11(), matrix_.m12(), 0, matrix_.m21(), matrix_.m22(), 0, matrix_.dx(), y, 1);
    stateChanged();
}

void DisplayObject::setPosition(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    matrix_.setMatrix(matrix_.m11(), matrix_.m12(), 0, matrix_.m21(), matrix_.m22(), 0, x, y, 1);
    stateChanged();
}

void DisplayObject::setScaleX(double s) {
    if (!std::isfinite(s)) return;
    scaleX_ = s;
    rebuildMatrix();
}

void DisplayObject::setScaleY(double s) {
    if (!std::isfinite(s)) return;
    scaleY_ = s;
    rebuildMatrix();
}

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    // Normalised to -180..180 as the app reads it back.
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign and leaves a value between −360 and 360: 270 becomes −90, −270 becomes
    // 90, and 540 becomes 180, which stays.
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    rotation_ = r;
    rebuildMatrix();
}

void DisplayObject::rebuildMatrix() {
    const double a = rotation_ * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // The first pair is where the x axis lands, the second the y axis: rotation 90 with scaleX 2
    // gives (0, 2), pointing down on screen. Built from scale and rotation alone, so a skew from
    // setMatrix() is lost here, while the position is kept.
    matrix_.setMatrix(c * scaleX_, s * scaleX_, 0, -s * scaleY_, c * scaleY_, 0, matrix_.dx(), matrix_.dy(),
                      1);
    stateChanged();
}

void DisplayObject::setMatrix(const QTransform& m) {
    for (double v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
        if (!std::isfinite(v)) return;
    // The projective column is forced to 0, 0, 1, so the stored transform stays affine.
    matrix_.setMatrix(m.m11(), m.m12(), 0, m.m21(), m.m22(), 0, m.dx(), m.dy(), 1);
    scaleX_ = std::hypot(m.m11(), m.m12());
    scaleY_ = std::hypot(m.m21(), m.m22());
    // Lengths have no sign, so a mirror is put on scaleY. The matrix (−1, 0, 0, 1) reads back as
    // scaleX 1, scaleY −1 and rotation 180, which rebuilds the same matrix.
    if (m.m11() * m.m22() - m.m12() * m.m21() < 0) scaleY_ = -scaleY_;
    rotation_ = std::atan2(m.m12(), m.m11()) * 180.0 / M_PI;
    stateChanged();
}

void DisplayObject::setAlpha(double a) {
    // NaN is handled apart because clamp would let it through; infinities clamp to 0 or 1.
    alpha_ = std::isnan(a) ? 0.0 : std::clamp(a, 0.0, 1.0);
    stateChanged();
}

void DisplayObject::setVisible(bool v) {
    visible_ = v;
    stateChanged();
}

void DisplayObject::setBlendMode(BlendMode mode) {
    blendMode_ = mode;
    stateChanged();
}

void DisplayObject::setFilters(const FilterList& filters) {
    filters_ = filters;
    stateChanged();
}

void DisplayObject::setScreenOnly(bool s) {
    screenOnly_ = s;
    stateChanged();
}

const DisplayObject& DisplayObject::root() const {
    const DisplayObject* n = this;
    while (n->parent_)
        n = n->parent_;
    return *n;
}

QRectF DisplayObject::localBounds() const {
    return {};
}

QRectF DisplayObject::bounds() const {
    const QRectF local = localBounds();
    // An empty node still reports its position, as a rectangle of no size.
    if (local.isNull()) return QRectF(x(), y(), 0, 0);
    return matrix_.mapRect(local);
}

void DisplayObject::setWidth(double w) {
    const QRectF local = localBounds();
    // Nothing to scale, and the division below would have no finite result.
    if (local.width() <= 0) return;
    // Measured against the unscaled content, so repeated calls do not compound: content 50 wide
    // set to 100 gives scaleX 2 each time.
    setScaleX(w / local.width());
}

void DisplayObject::setHeight(double h) {
    const QRectF local = localBounds();
    if (local.height() <= 0) return;
    setScaleY(h / local.height());
}

QTransform DisplayObject::transformToRoot() const {
    // Qt applies the left factor first, so each step appends the parent's transform. The loop
    // stops at the node without a parent, before its own matrix is used; for the root itself the
    // result is the identity.
    QTransform t;
    for (const DisplayObject* n = this; n->parent_; n = n->parent_)
        t = t * n->matrix_;
    return t;
}

QPointF DisplayObject::rootToLocal(QPointF rootPoint) const {
    bool invertible = false;
    const QTransform inv = transformToRoot().inverted(&invertible);
    // A scale of 0 on the way to the root leaves no inverse; the point then falls back to (0, 0).
    return invertible ? inv.map(rootPoint) : QPointF();
}

QPointF DisplayObject::localToRoot(QPointF localPoint) const {
    return transformToRoot().map(localPoint);
}

int DisplayObject::addPointerListener(PointerPhase phase, PointerListener listener) {
    // Tokens count up per node and are not reused, so a stale one removes nothing, but a token
    // means nothing on another node.
    const int token = nextToken_++;
    listeners_.push_back({token, phase, std::move(listener)});
    return token;
}

void DisplayObject::removePointerListener(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void DisplayObject::removePointerListeners(PointerPhase phase) {
    std::erase_if(listeners_, [phase](const Listener& l) { return l.phase == phase; });
}

void DisplayObject::dispatchPointer(const PointerEvent& event) {
    // A copy, since a listener may add or remove listeners or free this node's parent.
    const auto keepAlive = weak_from_this().lock();
    // A listener removed during this dispatch still gets the current event, and one added waits
    // for the next.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
        if (l.phase == event.phase && l.fn) l.fn(event);
}

RenderCache& DisplayObject::renderCache() const {
    // Created on first use, so nodes that are never rendered through a layer carry no cache.
    if (!cache_) cache_ = std::make_unique<RenderCache>();
    return *cache_;
}

void DisplayObject::dropRenderCache() {
    cache_.reset();
}

void DisplayObject::contentChanged() {
    const std::uint64_t r = nextRevision();
    contentRevision_ = r;
    // Ancestors draw this node as part of their content, so their cached layers must go stale too.
    for (DisplayObject* n = parent_; n; n = n->parent_)
        n->contentRevision_ = r;
}

void DisplayObject::stateChanged() {
    const std::uint64_t r = nextRevision();
    // The node's own content revision stays, so moving or fading it need not by itself change the
    // key of its layer; the ancestors' content does change, since they composite it differently.
    stateRevision_ = r;
    for (DisplayObject* n = parent_; n; n = n->parent_)
        n->contentRevision_ = r;
}

} // namespace rt
