#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/RenderCache.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

constexpr Argb kRed = 0xFFFF0000u;
constexpr Argb kBlue = 0xFF0000FFu;

Bitmap::Ptr solid(int w, int h, Argb argb) {
    return Bitmap::create(PixelBuffer::create(w, h, argb));
}

// Starts from a transparent buffer and leaves the screen argument of renderToBuffer out, so
// screen-only nodes are not painted. The cache tests rely on that difference.
PixelBuffer::Ptr render(const DisplayObject& root, int w, int h) {
    auto dest = PixelBuffer::create(w, h, kTransparent);
    renderToBuffer(root, *dest);
    return dest;
}

// The bitmap covers columns and rows 8 to 11. Columns 6 and 13 lie two pixels outside it, so ink
// there comes from the blur alone. The inside loses alpha because transparent surroundings are
// averaged in, and the far corner shows that the spread is bounded.
TEST(RendererTest, FilteredNodeGrowsBeyondItsBounds) {
    auto canvas = Canvas::create(20, 20);
    auto b = solid(4, 4, kOpaqueWhite);
    b->setPosition(8, 8);
    b->setFilters({BlurFilter{6, 6, 1}});
    canvas->addChild(b);
    const auto out = render(*canvas, 20, 20);
    EXPECT_GT(out->getPixel32(6, 9) >> 24, 0u);
    EXPECT_GT(out->getPixel32(9, 13) >> 24, 0u);
    EXPECT_LT(out->getPixel32(9, 9) >> 24, 255u);
    EXPECT_EQ(out->getPixel32(0, 0), 0u);
}

TEST(RendererTest, FiltersRunAfterTheNodesTransform) {
    // A blur of 8 canvas pixels spreads 4 pixels out whatever the node's scale.
    auto canvas = Canvas::create(40, 20);
    // Scaled by 4 this covers columns 16 to 23, so a spread of 4 canvas pixels reaches column 12:
    // 13 is inked and 10 is not. Blurred before scaling, the spread would be 16 canvas pixels and
    // column 10 would be inked too.
    auto b = solid(2, 2, kOpaqueWhite);
    b->setScaleX(4);
    b->setScaleY(4);
    b->setPosition(16, 6);
    b->setFilters({BlurFilter{8, 1, 1}});
    canvas->addChild(b);
    const auto out = render(*canvas, 40, 20);
    EXPECT_GT(out->getPixel32(13, 8) >> 24, 0u);
    EXPECT_EQ(out->getPixel32(10, 8) >> 24, 0u);
}

ColorMatrixFilter redToGreen() {
    ColorMatrixFilter f;
    // Five numbers make one output channel, in the order red, green, blue, alpha. The second group
    // takes green from the input red and the first gives no red, so 0xFFFF0000 becomes 0xFF00FF00;
    // blue and alpha pass through.
    f.matrix = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    return f;
}

TEST(RendererCacheTest, PixelChangesAndReassignedFiltersRecompute) {
    auto canvas = Canvas::create(8, 8);
    auto b = solid(8, 8, kRed);
    FilterList list{redToGreen(), BlurFilter{2, 2, 1}};
    b->setFilters(list);
    canvas->addChild(b);
    EXPECT_EQ(render(*canvas, 8, 8)->getPixel32(4, 4), 0xFF00FF00u);

    // Taken by reference, so the later checks read the stages as the latest render left them.
    auto& cache = b->renderCache();
    ASSERT_EQ(cache.stages.size(), 2u);
    // Held, so that a new stage cannot reuse the old one's address.
    const PixelBuffer::Ptr firstStage = cache.stages[0].pixels;
    const PixelBuffer::Ptr secondStage = cache.stages[1].pixels;

    // The caller's list changed but not assigned: nothing changes.
    list[0].as<ColorMatrixFilter>()->matrix = ColorMatrixFilter{}.matrix;
    // setFilters copied the list, so the node still turns red into green.
    EXPECT_EQ(render(*canvas, 8, 8)->getPixel32(4, 4), 0xFF00FF00u);
    EXPECT_EQ(cache.stages[1].pixels, secondStage);

    // Only the last filter changes: the first stage is reused.
    b->setFilters({redToGreen(), BlurFilter{3, 3, 1}});
    render(*canvas, 8, 8);
    EXPECT_EQ(cache.stages[0].pixels, firstStage);
    EXPECT_NE(cache.stages[1].pixels, secondStage);

    // The first filter changes: everything after it reruns.
    b->setFilters(list);
    // The list now holds the default matrix written into it above, which leaves red as it is. The
    // sampled pixel is in the middle of a flat picture, where the small blur averages equal
    // colours and changes nothing.
    EXPECT_EQ(render(*canvas, 8, 8)->getPixel32(4, 4), kRed);

    // The pixels change without any node being told.
    b->bitmapData()->fillRect(b->bitmapData()->rect(), kBlue);
    EXPECT_EQ(render(*canvas, 8, 8)->getPixel32(4, 4), kBlue);
}

TEST(RendererCacheTest, DisplacementMapChangeRecomputes) {
    auto canvas = Canvas::create(8, 1);
    auto b = Bitmap::create(PixelBuffer::create(8, 1, kRed));
    b->bitmapData()->setPixel32(4, 0, kBlue);
    // A map channel of 0x80 means no displacement, so the first render shows the picture unmoved.
    // The filter refers to this buffer and does not copy it, which is why filling the map later
    // must be noticed although setFilters is not called again.
    auto map = PixelBuffer::create(8, 1, 0xFF808080u);
    DisplacementMapFilter d;
    d.mapBitmap = map;
    d.componentX = Channel::Red;
    d.scaleX = 8;
    b->setFilters({d});
    canvas->addChild(b);
    EXPECT_EQ(render(*canvas, 8, 1)->getPixel32(4, 0), kBlue);
    map->fillRect(map->rect(), 0xFFFF8080u); // moves every pixel by about 4
    EXPECT_NE(render(*canvas, 8, 1)->getPixel32(4, 0), kBlue);
}

TEST(RendererCacheTest, ScreenAndBufferRendersShareLayersUnlessScreenOnlyNodesDiffer) {
    auto canvas = Canvas::create(8, 8);
    auto group = Sprite::create();
    group->addChild(solid(8, 8, kRed));
    group->setFilters({BlurFilter{2, 2, 1}});
    canvas->addChild(group);
    auto screenFrame = PixelBuffer::create(8, 8, kTransparent);
    renderToBuffer(*canvas, *screenFrame, {}, true);
    const PixelBuffer::Ptr shown = group->renderCache().stages.at(0).pixels;
    // No node here is screen-only, so both kinds of render need the same layer and the one made
    // for the screen is taken over.
    render(*canvas, 8, 8);
    EXPECT_EQ(group->renderCache().stages.at(0).pixels, shown);

    auto guide = solid(2, 2, kBlue);
    guide->setScreenOnly(true);
    group->addChild(guide);
    renderToBuffer(*canvas, *screenFrame, {}, true);
    // Holding the pointer keeps that buffer alive, so the next layer cannot be given the same
    // address and pass for a reused one.
    const PixelBuffer::Ptr withGuide = group->renderCache().stages.at(0).pixels;
    EXPECT_EQ(render(*canvas, 8, 8)->getPixel32(1, 1) & 0xFF, 0u); // no blue: the guide is left out
    EXPECT_NE(group->renderCache().stages.at(0).pixels, withGuide);

    canvas->removeChild(group);
    EXPECT_FALSE(group->renderCache().valid); // a node out of the tree keeps no layers
}

TEST(RendererTest, EraseInsideAFilteredGroupActsOnTheNearestLayerOrTheCanvas) {
    // Red canvas; a filtered group with blue on its right half and an erasing shape on its left half.
    for (bool layerGroup : {false, true}) {
        for (bool cached : {false, true}) {
            auto canvas = Canvas::create(6, 2);
            canvas->addChild(solid(6, 2, kRed));
            auto group = Sprite::create();
            auto blue = solid(3, 2, kBlue);
            blue->setPosition(3, 0);
            group->addChild(blue);
            auto inner = Sprite::create(); // a plain container between the group and the shape
            auto shape = Shape::create();
            // Erasing goes by the alpha of the source and not its colour, so a black fill serves.
            shape->graphics().beginFill(0);
            shape->graphics().drawRect(0, 0, 3, 2);
            shape->setBlendMode(BlendMode::Erase);
            inner->addChild(shape);
            group->addChild(inner);
            // The default matrix changes no colour, but it sends the group through a filter stage.
            group->setFilters({ColorMatrixFilter{}});
            if (layerGroup) group->setBlendMode(BlendMode::Layer);
            canvas->addChild(group);
            if (cached) render(*canvas, 6, 2); // the second render reuses the group's layer
            const auto out = render(*canvas, 6, 2);
            // With the Layer mode the erasing stays inside the group, so the red below shows.
            // Without it the erasing goes through the group to the canvas and leaves 0. The inner
            // sprite must not stop it in either case.
            EXPECT_EQ(out->getPixel32(1, 1), layerGroup ? kRed : 0u) << layerGroup << cached;
            EXPECT_EQ(out->getPixel32(4, 1), kBlue) << layerGroup << cached;
        }
    }
}

TEST(RendererTest, HighDensityScreenKeepsFilterSizesInCanvasPixels) {
    auto canvas = Canvas::create(40, 20);
    auto b = solid(2, 2, kOpaqueWhite);
    b->setScaleX(4);
    b->setScaleY(4);
    b->setPosition(16, 6);
    b->setFilters({BlurFilter{8, 1, 1}, DropShadowFilter{4, 0, 0, 1, 1, 1, 1, 1}});
    canvas->addChild(b);
    // Two buffer pixels for each canvas pixel in both directions, matching the density of 2 passed
    // below.
    auto screen = PixelBuffer::create(80, 40, kTransparent);
    renderForScreen(*canvas, *screen, 2);
    const auto flat = render(*canvas, 40, 20);
    // The unfiltered node covers columns 16 to 23, so the samples take in both sides as well as
    // the body. Canvas pixel (x, 8) is compared with screen pixel (2x + 1, 17), which lies within
    // the same canvas pixel.
    for (int x : {8, 11, 13, 15, 20, 25, 28, 30})
        EXPECT_NEAR(int(screen->getPixel32(2 * x + 1, 17) >> 24), int(flat->getPixel32(x, 8) >> 24), 40) << x;

    // Both densities stay cached side by side.
    const RenderCache& cache = b->renderCache();
    ASSERT_TRUE(cache.alternate && cache.alternate->valid);
    const PixelBuffer::Ptr first = cache.stages.back().pixels, second = cache.alternate->stages.back().pixels;
    // Same order of renders as before, so each slot of the cache can be compared with its own
    // earlier buffer.
    renderForScreen(*canvas, *screen, 2);
    render(*canvas, 40, 20);
    EXPECT_EQ(cache.stages.back().pixels, first);
    EXPECT_EQ(cache.alternate->stages.back().pixels, second);
}

TEST(RendererTest, DisplacementMapLiesAtTheNodesOrigin) {
    // Only map pixel 1 moves, by exactly one pixel: node pixel 1 shows node pixel 2.
    for (bool blurFirst : {false, true}) {
        auto canvas = Canvas::create(12, 1);
        auto b = Bitmap::create(PixelBuffer::create(6, 1, kRed));
        b->bitmapData()->setPixel32(2, 0, kBlue);
        b->setPosition(3, 0);
        auto map = PixelBuffer::create(6, 1, 0xFF808080u);
        // Red is one step above the neutral 0x80, and with a scale of 256 the shift is 1 * 256 /
        // 256 = 1 pixel.
        map->setPixel32(1, 0, 0xFF818080u);
        DisplacementMapFilter d;
        d.mapBitmap = map;
        d.scaleX = 256;
        FilterList list{d};
        if (blurFirst) list.insert(list.begin(), BlurFilter{1, 1, 1}); // no blur, but a stage before it
        b->setFilters(list);
        canvas->addChild(b);
        const auto out = render(*canvas, 12, 1);
        // The node starts at canvas column 3, so its blue pixel 2 is column 5 and map pixel 1 is
        // column 4. Column 4 fetches blue from column 5, which keeps its own. A map laid at the
        // canvas origin would leave column 4 red.
        EXPECT_EQ(out->getPixel32(4, 0), kBlue) << blurFirst;
        EXPECT_EQ(out->getPixel32(5, 0), kBlue) << blurFirst;
        EXPECT_EQ(out->getPixel32(3, 0), kRed) << blurFirst;
        EXPECT_EQ(out->getPixel32(6, 0), kRed) << blurFirst;
    }
}

// A node of 8 × 6 distinct pixels, drawn through `matrix` (inside a holder when `offsetChild`, its
// picture then starting 2 pixels left of the holder's origin).
struct PlacedNode {
    const char* name;
    QTransform matrix;
    QPoint anchor; // where the map point is measured from, in canvas pixels
    bool offsetChild = false;
};

DisplayObject::Ptr placedNode(const PlacedNode& c) {
    auto pixels = PixelBuffer::create(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            pixels->setPixel32(x, y, 0xFF000000u | (x * 30u << 16) | (y * 40u << 8) | 0x80u);
    auto picture = Bitmap::create(pixels);
    if (!c.offsetChild) {
        picture->setMatrix(c.matrix);
        return picture;
    }
    auto holder = Sprite::create();
    picture->setPosition(-2, 0);
    holder->addChild(picture);
    holder->setMatrix(c.matrix);
    return holder;
}

TEST(RendererTest, DisplacementMapIsMeasuredFromTheTopLeftOfTheNodeAsDrawn) {
    // A 3 × 3 map at map point (2, 1) that takes every pixel it covers from one pixel right and down.
    const PlacedNode cases[] = {
        {"moved", QTransform::fromTranslate(10, 7), {10, 7}},
        {"flipped top to bottom in its own height", QTransform(1, 0, 0, -1, 10, 13), {10, 7}},
        {"flipped left to right", QTransform(-1, 0, 0, 1, 18, 7), {10, 7}},
        {"turned a quarter clockwise", QTransform(0, 1, -1, 0, 16, 7), {10, 7}},
        {"turned half", QTransform(-1, 0, 0, -1, 18, 13), {10, 7}},
        {"scaled twice", QTransform(2, 0, 0, 2, 10, 7), {10, 7}},
        {"partly off the canvas", QTransform::fromTranslate(-3, 7), {-3, 7}},
        {"drawn left of its origin", QTransform::fromTranslate(14, 7), {14, 7}, true},
    };
    auto map = PixelBuffer::create(3, 3, 0xFF818180u);
    DisplacementMapFilter d;
    d.mapBitmap = map;
    d.mapPoint = QPoint(2, 1);
    d.componentX = Channel::Red;
    d.componentY = Channel::Green;
    d.scaleX = 256;
    d.scaleY = 256;
    d.mode = DisplacementMode::Clamp;
    const QRect moved(QPoint(2, 1), map->rect().size());
    for (const PlacedNode& c : cases) {
        auto canvas = Canvas::create(40, 30);
        const DisplayObject::Ptr node = placedNode(c);
        canvas->addChild(node);
        const auto plain = render(*canvas, 40, 30);
        node->setFilters({d});
        const auto out = render(*canvas, 40, 30);
        // A screen of twice the density shows the same, each canvas pixel as 2 × 2.
        auto screen = PixelBuffer::create(80, 60, kTransparent);
        renderForScreen(*canvas, *screen, 2);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inMap = moved.translated(c.anchor).contains(x, y);
                ASSERT_EQ(out->getPixel32(x, y), plain->getPixel32(inMap ? x + 1 : x, inMap ? y + 1 : y))
                    << c.name << " at " << x << "," << y;
                ASSERT_EQ(screen->getPixel32(2 * x, 2 * y), out->getPixel32(x, y))
                    << c.name << " on screen at " << x << "," << y;
            }
    }
}

// A bitmap that holds only the window of its picture that a canvas shows, with room for its filters'
// reach, draws that canvas as the whole picture does, whatever its blend.
TEST(RendererTest, AWindowOfAPictureDrawsAsTheWholePicture) {
    auto picture = PixelBuffer::create(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            picture->setPixel32(x, y, ((x * 37 + y * 11) % 256) << 24 | (x * 4) << 16 | (y * 6) << 8 | 0x40u);
    const QRect window(12, 2, 36, 36); // the canvas lies over (20, 10) to (40, 30) of the picture
    auto part = PixelBuffer::create(window.width(), window.height());
    part->copyPixels(*picture, window, QPoint(0, 0));
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Alpha, BlendMode::Overlay}) {
        std::vector<std::uint32_t> shown[2];
        for (bool windowed : {false, true}) {
            auto canvas = Canvas::create(20, 20);
            canvas->addChild(solid(20, 20, kBlue));
            auto member = Bitmap::create(windowed ? part : picture);
            if (windowed) member->setWindow(picture->rect().size(), window.topLeft());
            member->setPosition(-20, -10);
            member->setBlendMode(mode);
            member->setFilters({BlurFilter{6, 6, 1}});
            canvas->addChild(member);
            EXPECT_EQ(member->width(), 60);
            shown[windowed] = render(*canvas, 20, 20)->getPixels(QRect(0, 0, 20, 20));
        }
        EXPECT_EQ(shown[1], shown[0]) << static_cast<int>(mode);
    }
}

// A filter after another works only on what the canvas needs of the first one's layer: a long shadow of a
// node far larger than its canvas leaves the blur after it a layer near the canvas's size.
TEST(RendererCacheTest, LaterFiltersWorkOnlyOnWhatTheCanvasNeeds) {
    auto canvas = Canvas::create(20, 20);
    auto b = solid(400, 400, kRed);
    b->setPosition(-190, -190);
    b->setFilters({DropShadowFilter{60, 0, 0, 1, 8, 8, 1, 1}, BlurFilter{4, 4, 1}});
    canvas->addChild(b);
    const auto out = render(*canvas, 20, 20);
    EXPECT_EQ(out->getPixel32(10, 10), kRed);
    const auto& stages = b->renderCache().stages;
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_LE(stages[1].rect.width(), 20 + 2 * 8);
    EXPECT_LE(stages[1].rect.height(), 20 + 2 * 8);
}

} // namespace
} // namespace rt
