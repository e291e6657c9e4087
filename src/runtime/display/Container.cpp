/*
 * Keeps the child list and each child's parent pointer in step: whoever is in children_ points
 * back here. The list owns the children through shared pointers, while the way back is a plain
 * pointer that must be cleared on removal. Structural changes end in childChanged(), which gives
 * this node and its ancestors a new content revision.
 */
#include "runtime/display/Container.h"

#include <algorithm>

namespace rt {

Container::~Container() {
    for (auto& c : children_)
        c->parent_ = nullptr;
}

void Container::addChild(const DisplayObject::Ptr& child) {
    addChildAt(child, numChildren());
}

void Container::addChildAt(const DisplayObject::Ptr& child, int index) {
    if (!child || child.get() == this) return;
    // A node cannot hold its own ancestor.
    if (auto* asContainer = dynamic_cast<Container*>(child.get()); asContainer && asContainer->contains(this))
        return;
    // Removal from the old parent may drop the last other reference, and `child` may itself refer
    // to an entry of that list.
    const DisplayObject::Ptr keep = child;
    if (child->parent_) {
        Container* old = child->parent_;
        if (old == this) {
            // Cannot be −1, since a parent pointer to this node means the child is in the list.
            const int current = childIndex(child.get());
            children_.erase(children_.begin() + current);
        } else {
            old->removeChild(child.get());
        }
    }
    // Clamped after the removal, so the index counts the remaining children. Moving A in [A, B, C]
    // with addChild() passes 3, which becomes 2 and gives [B, C, A].
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    childChanged();
}

bool Container::removeChild(const DisplayObject* child) {
    const int i = childIndex(child);
    if (i < 0) return false;
    // Keeps the child alive past the erase, as the list may hold its last reference.
    const DisplayObject::Ptr keep = children_[static_cast<std::size_t>(i)];
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
    keep->dropRenderCache();
    childChanged();
    return true;
}

void Container::removeChildren() {
    for (auto& c : children_)
        c->parent_ = nullptr;
    children_.clear();
    childChanged();
}

bool Container::contains(const DisplayObject* node) const {
    for (const DisplayObject* n = node; n; n = n->parent()) {
        if (n == this) return true;
    }
    return false;
}

DisplayObject::Ptr Container::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Container::childIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

QRectF Container::localBounds() const {
    QRectF r = ownContentBounds();
    for (const auto& c : children_) {
        const QRectF cb = c->localBounds();
        // Null means both sides are zero; an empty child would otherwise stretch the union to its
        // position. A flat line, with only one side zero, still counts.
        if (cb.isNull()) continue;
        const QRectF mapped = c->matrix().mapRect(cb);
        r = r.isNull() ? mapped : r.united(mapped);
    }
    return r;
}

void Container::childChanged() {
    contentChanged();
}

} // namespace rt
