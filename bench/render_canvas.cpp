#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using namespace rt;

PixelBuffer::Ptr photo(int w, int h, std::uint32_t seed) {
    auto b = PixelBuffer::create(w, h, kOpaqueBlack);
    std::uint32_t s = seed;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = b->row(y);
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            row[x] = 0xFF000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | (s >> 24);
        }
    }
    b->touch();
    return b;
}

FilterList fiveFilters(double blur) {
    ColorMatrixFilter tint;
    tint.matrix = {0.9, 0.1, 0, 0, 0, 0, 0.9, 0.1, 0, 0, 0.1, 0, 0.9, 0, 0, 0, 0, 0, 1, 0};
    return {BlurFilter{blur, blur, 1}, tint, GlowFilter{0xFFFFFF, 1, 6, 6, 2, 1, false, false},
            DropShadowFilter{}, BevelFilter{}};
}

// A photo canvas as the app builds it: the photo, a picture layer with five filters and a text layer.
struct Scene {
    Canvas::Ptr canvas;
    Bitmap::Ptr layer;
    PixelBuffer::Ptr dest;

    explicit Scene(int w, int h) {
        canvas = Canvas::create(w, h);
        canvas->setBacking(kOpaqueBlack);
        canvas->addChild(Bitmap::create(photo(w, h, 1)));
        layer = Bitmap::create(photo(w, h, 7)); // canvas-sized, as the texture and overlay layers are
        layer->setBlendMode(BlendMode::Screen);
        layer->setFilters(fiveFilters(4));
        canvas->addChild(layer);
        auto textBox = Sprite::create();
        textBox->graphics().beginFill(0, 0);
        textBox->graphics().drawRect(0, 0, w, h);
        auto text = TextField::create();
        TextFormat f;
        f.size = h / 10.0;
        f.color = 0xFFCC00;
        text->setTextFormat(f);
        text->setAutoSize(AutoSize::Center);
        text->setText("Type Text Here");
        text->setPosition(w / 2.0 - text->textWidth() / 2, h / 2.0 - text->textHeight() / 2);
        text->setFilters({DropShadowFilter{}});
        textBox->addChild(text);
        canvas->addChild(textBox);
        dest = PixelBuffer::create(w, h, kOpaqueWhite);
    }

    void render() {
        dest->fillRect(dest->rect(), kOpaqueWhite);
        renderToBuffer(*canvas, *dest);
        benchmark::DoNotOptimize(dest->bits());
    }
};

int sideFor(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// Everything recomputed: the layer's pixels change before every render.
void BM_RenderCanvasFull(benchmark::State& state) {
    Scene scene(sideFor(state), sideFor(state) * 3 / 4);
    for (auto _ : state) {
        scene.layer->bitmapData()->touch();
        scene.render();
    }
}
BENCHMARK(BM_RenderCanvasFull)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Nothing changed since the last render: cached layers are composited again.
void BM_RenderCanvasCached(benchmark::State& state) {
    Scene scene(sideFor(state), sideFor(state) * 3 / 4);
    scene.render();
    for (auto _ : state)
        scene.render();
}
BENCHMARK(BM_RenderCanvasCached)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A slider release on a filter panel: the list is assigned again with its last filter changed.
void BM_RerenderAfterLastFilterChange(benchmark::State& state) {
    Scene scene(sideFor(state), sideFor(state) * 3 / 4);
    scene.render();
    int step = 0;
    for (auto _ : state) {
        FilterList list = fiveFilters(4);
        list.back().as<BevelFilter>()->distance = 2 + (step++ % 5);
        scene.layer->setFilters(list);
        scene.render();
    }
}
BENCHMARK(BM_RerenderAfterLastFilterChange)->Arg(1000)->Unit(benchmark::kMillisecond);

// The worst single change: the first filter of the chain, so all five rerun.
void BM_RerenderAfterFirstFilterChange(benchmark::State& state) {
    Scene scene(sideFor(state), sideFor(state) * 3 / 4);
    scene.render();
    int step = 0;
    for (auto _ : state) {
        scene.layer->setFilters(fiveFilters(2 + (step++ % 5)));
        scene.render();
    }
}
BENCHMARK(BM_RerenderAfterFirstFilterChange)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // text needs the font database
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
