#pragma once

#include "runtime/display/DisplayObject.h"

#include <memory>
#include <vector>

namespace rt {

// Ordered children, bottom first; a child added again moves from its old parent.
class Container : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Container>;
    static Ptr create() { return std::make_shared<Container>(); }
    // Children that outlive their container are left without a parent.
    ~Container() override;

    // Adds on top. Adding a null node does nothing.
    void addChild(const DisplayObject::Ptr& child);
    // Index is clamped to 0..numChildren.
    void addChildAt(const DisplayObject::Ptr& child, int index);
    // False when the node is not a child here.
    bool removeChild(const DisplayObject* child);
    bool removeChild(const DisplayObject::Ptr& child) { return removeChild(child.get()); }
    void removeChildren();
    // True for this node and every node inside it.
    bool contains(const DisplayObject* node) const;
    bool contains(const DisplayObject::Ptr& node) const { return contains(node.get()); }
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject::Ptr childAt(int index) const;
    int childIndex(const DisplayObject* child) const; // −1 when absent
    const std::vector<DisplayObject::Ptr>& children() const { return children_; }

    QRectF localBounds() const override;

protected:
    // The bounds of what this node draws itself, beneath its children.
    virtual QRectF ownContentBounds() const { return {}; }

private:
    friend class DisplayObject;
    void childChanged();
    std::vector<DisplayObject::Ptr> children_;
};

} // namespace rt
