/*
 * Checks the display tree itself, without rendering: child order and parents, the transform with
 * the bounds derived from it, copied filter lists, change revisions and the fixed size of a
 * canvas. Containers share ownership of their children, while a child's link to its parent does
 * not keep that parent alive. Several tests therefore check that both sides stay in step when a
 * node is moved, refused or destroyed.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(ContainerTest, ChildrenStackInOrderAndMoveBetweenParents) {
    auto a = Container::create();
    auto b = Container::create();
    auto one = Shape::create(), two = Shape::create(), three = Shape::create();
    a->addChild(one);
    a->addChild(two);
    // The order is now three, one, two, from the bottom up.
    a->addChildAt(three, 0);
    EXPECT_EQ(a->childIndex(three.get()), 0);
    EXPECT_EQ(a->childIndex(two.get()), 2);
    // Adding a child again moves it. The order becomes three, two, one, so its index is 2 and the
    // number of children stays the same.
    a->addChildAt(one, 99); // clamped: on top
    EXPECT_EQ(a->childIndex(one.get()), 2);

    // Joining a new parent takes the node out of the old one, which is why removing it from the
    // first container then reports false.
    b->addChild(two);
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(two->parent(), b.get());
    EXPECT_FALSE(a->removeChild(two));
    EXPECT_TRUE(b->removeChild(two));
    EXPECT_EQ(two->parent(), nullptr);
    a->addChild(nullptr);
    EXPECT_EQ(a->numChildren(), 2);
}

TEST(ContainerTest, ContainsDescendantsAndRefusesCycles) {
    auto outer = Container::create();
    auto inner = Sprite::create();
    auto leaf = Bitmap::create();
    outer->addChild(inner);
    inner->addChild(leaf);
    EXPECT_TRUE(outer->contains(leaf));
    // A node counts as containing itself, which also rules out adding it to itself as a cycle.
    EXPECT_TRUE(outer->contains(outer.get()));
    EXPECT_FALSE(inner->contains(outer.get()));
    inner->addChild(outer); // would make a cycle
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(inner->numChildren(), 1);
}

// A child kept alive by another owner must not point at its destroyed container.
TEST(ContainerTest, ChildOutlivingItsContainerHasNoParent) {
    auto leaf = Bitmap::create();
    auto canvas = Canvas::create(4, 4);
    canvas->addChild(leaf);
    // Drops the only owner of the canvas, so its destructor must clear the leaf's parent.
    // Otherwise the next addChild would try to detach the leaf from a destroyed container.
    canvas.reset();
    EXPECT_EQ(leaf->parent(), nullptr);
    auto other = Container::create();
    other->addChild(leaf);
    EXPECT_EQ(other->childIndex(leaf.get()), 0);
}

TEST(DisplayObjectTest, TransformComposesScaleRotationAndPosition) {
    auto s = Shape::create();
    s->setPosition(10, 20);
    s->setScaleX(2);
    s->setRotation(90);
    // Scale is applied first, then rotation, then position: (1, 0) becomes (2, 0), then (0, 2),
    // then (10, 22).
    const QPointF p = s->matrix().map(QPointF(1, 0));
    EXPECT_NEAR(p.x(), 10, 1e-9);
    EXPECT_NEAR(p.y(), 22, 1e-9); // clockwise on screen
    EXPECT_DOUBLE_EQ(s->x(), 10);

    // QTransform puts each call in front of the earlier ones, so points are scaled first here as
    // well, and setMatrix can split the result back into the same parts.
    QTransform m;
    m.translate(5, 6);
    m.rotate(-90);
    m.scale(3, 1);
    s->setMatrix(m);
    EXPECT_NEAR(s->rotation(), -90, 1e-9);
    EXPECT_NEAR(s->scaleX(), 3, 1e-9);
    EXPECT_NEAR(s->x(), 5, 1e-9);
    // Angles are brought into a half turn either way, so 270 is reported as -90.
    s->setRotation(270);
    EXPECT_NEAR(s->rotation(), -90, 1e-9);

    // Values that are not numbers leave the node where it was.
    const QTransform before = s->matrix();
    s->setX(NAN);
    s->setScaleY(INFINITY);
    s->setRotation(NAN);
    s->setMatrix(QTransform(NAN, 0, 0, 1, 0, 0));
    EXPECT_EQ(s->matrix(), before);
}

TEST(DisplayObjectTest, BoundsFollowTheTransformAndSizeSetsScale) {
    auto b = Bitmap::create(PixelBuffer::create(40, 10));
    b->setRotation(90);
    b->setPosition(100, 0);
    // A picture of 40 by 10 turned by a quarter fills a box of 10 by 40. Width is measured in the
    // parent's space; set to 80 without rotation, it gives a scale of 80 / 40 = 2.
    EXPECT_NEAR(b->width(), 10, 1e-9);
    EXPECT_NEAR(b->height(), 40, 1e-9);
    b->setRotation(0);
    b->setWidth(80);
    EXPECT_NEAR(b->scaleX(), 2, 1e-9);
}

TEST(DisplayObjectTest, AssignedFilterListIsACopy) {
    auto b = Bitmap::create(PixelBuffer::create(4, 4));
    FilterList list{BlurFilter{8, 8, 1}};
    b->setFilters(list);
    list.push_back(GlowFilter{});
    // Edits the filter inside the list and not just the list, so the node must hold copies of the
    // filters themselves.
    list[0].as<BlurFilter>()->blurX = 2;
    ASSERT_EQ(b->filters().size(), 1u);
    EXPECT_EQ(b->filters()[0].as<BlurFilter>()->blurX, 8);
    b->setFilters(list);
    EXPECT_EQ(b->filters().size(), 2u);
}

TEST(DisplayObjectTest, RevisionsReachAncestors) {
    auto root = Container::create();
    auto mid = Container::create();
    auto leaf = Shape::create();
    root->addChild(mid);
    mid->addChild(leaf);
    const auto before = root->contentRevision();
    // The change is made two levels down and must pass through the middle container. Only
    // inequality is checked, as the size of the step is not promised.
    leaf->setAlpha(0.5);
    EXPECT_NE(root->contentRevision(), before);
}

TEST(CanvasTest, SizeIsFixedWhateverTheChildren) {
    auto canvas = Canvas::create(100, 50);
    canvas->addChild(Bitmap::create(PixelBuffer::create(500, 500)));
    auto far = Shape::create();
    far->graphics().beginFill(0);
    far->graphics().drawRect(900, 900, 10, 10);
    canvas->addChild(far);
    EXPECT_EQ(canvas->width(), 100);
    EXPECT_EQ(canvas->height(), 50);
    // Sizes below 1 are raised to 1, so the canvas keeps at least one pixel.
    canvas->setSize(0, -3);
    EXPECT_EQ(canvas->canvasRect(), QRect(0, 0, 1, 1));
}

TEST(BitmapTest, DisposedOrMissingBufferHasNoExtent) {
    auto buffer = PixelBuffer::create(7, 3);
    auto b = Bitmap::create(buffer);
    EXPECT_EQ(b->localBounds(), QRectF(0, 0, 7, 3));
    // The bitmap shares this buffer and reads its size when asked, so disposing it through the
    // other pointer takes effect at once.
    buffer->dispose();
    EXPECT_TRUE(b->localBounds().isNull());
    EXPECT_TRUE(Bitmap::create()->localBounds().isNull());
}

} // namespace
} // namespace rt
