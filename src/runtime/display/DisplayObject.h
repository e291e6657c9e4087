#pragma once

#include "runtime/filters/Filters.h"
#include "runtime/pixels/BlendMode.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Container;
class DisplayObject;
struct RenderCache;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    QPointF canvasPos;               // in the coordinates of the tree's root
    QPointF localPos;                // in the coordinates of the node the listener is on
    DisplayObject* target = nullptr; // the deepest node that was hit
};

using PointerListener = std::function<void(const PointerEvent&)>;

// A node of the display tree. Nodes are owned by std::shared_ptr; a parent holds its children.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x() const { return matrix_.dx(); }
    double y() const { return matrix_.dy(); }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double s);
    void setScaleY(double s);
    // Degrees, clockwise on screen.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    // The 2 × 3 transform to the parent's coordinates; setting it replaces x, y, scale and rotation.
    const QTransform& matrix() const { return matrix_; }
    void setMatrix(const QTransform& m);

    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode);

    // A copy of the list is taken: a later change of the caller's list shows only at its next assignment.
    const FilterList& filters() const { return filters_; }
    void setFilters(const FilterList& filters);

    // Decorations shown on screen and never drawn into a buffer.
    bool screenOnly() const { return screenOnly_; }
    void setScreenOnly(bool s);

    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }

    Container* parent() const { return parent_; }
    // The topmost ancestor (this node when it has no parent).
    const DisplayObject& root() const;

    // Bounds of the content and children in this node's own coordinates.
    virtual QRectF localBounds() const;
    // Bounds in the parent's coordinates (after this node's transform).
    QRectF bounds() const;
    double width() const { return bounds().width(); }
    double height() const { return bounds().height(); }
    // Scales the node so that its bounds in the parent take this size.
    void setWidth(double w);
    void setHeight(double h);

    // Transform from this node's coordinates to its root's (the root's own transform left out).
    QTransform transformToRoot() const;
    QPointF rootToLocal(QPointF rootPoint) const;
    QPointF localToRoot(QPointF localPoint) const;

    // Listeners get events that hit this node or any node inside it. Returns a token for removal.
    int addPointerListener(PointerPhase phase, PointerListener listener);
    void removePointerListener(int token);
    void removePointerListeners(PointerPhase phase);
    // Delivers an event to this node's listeners of its phase.
    void dispatchPointer(const PointerEvent& event);

    // Changes whenever anything this node draws changes: its own content or any descendant's state.
    std::uint64_t contentRevision() const { return contentRevision_; }
    // Changes whenever the node's own transform, alpha, visibility, blend, filters or flags change.
    std::uint64_t stateRevision() const { return stateRevision_; }

    // Renderer's private cache; nothing else touches it.
    RenderCache& renderCache() const;

protected:
    // Call after changing what this node draws.
    void contentChanged();
    void stateChanged();

private:
    friend class Container;
    void rebuildMatrix();
    // Frees cached layers of a node that leaves the tree.
    void dropRenderCache();

    QTransform matrix_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool screenOnly_ = false;
    BlendMode blendMode_ = BlendMode::Normal;
    FilterList filters_;
    QString name_;
    Container* parent_ = nullptr; // not owning: the parent owns this node
    std::uint64_t contentRevision_ = 0;
    std::uint64_t stateRevision_ = 0;
    struct Listener {
        int token;
        PointerPhase phase;
        PointerListener fn;
    };
    std::vector<Listener> listeners_;
    int nextToken_ = 1;
    mutable std::unique_ptr<RenderCache> cache_;
};

} // namespace rt
