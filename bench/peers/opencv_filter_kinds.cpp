// Every blur, shadow, glow and bevel kind on one core against OpenCV's single-threaded equivalent built
// from its primitives, at 1000 × 750 and 4000 × 3000. Run pinned (`taskset -c N`): our pool then has one
// thread.
#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/Filters.h"
#include "runtime/filters/GradientTable.h"
#include "runtime/parallel/ParallelFor.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

using namespace rt;

namespace {

constexpr double kWidth = 9; // a radius-4 box
constexpr int kPasses = 2;
constexpr double kDistance = 4;
constexpr double kAngle = 45;
const cv::Size kBox(9, 9); // the same box for cv::blur

// An opaque picture with a transparent border band and round holes, so the masks have edges everywhere.
PixelBuffer::Ptr picture(int w, int h) {
    auto b = PixelBuffer::create(w, h, kTransparent);
    std::uint32_t seed = 1;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = b->row(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int dx = x % 100 - 50, dy = y % 100 - 50;
            const bool inside = x > 40 && x < w - 40 && y > 40 && y < h - 40 && dx * dx + dy * dy > 900;
            row[x] = inside ? (0xFF000000u | (seed >> 8)) : 0u;
        }
    }
    return b;
}

cv::Mat matOf(const PixelBuffer& b) {
    return cv::Mat(b.height(), b.width(), CV_8UC4, const_cast<std::uint32_t*>(b.row(0)),
                   static_cast<std::size_t>(b.stridePixels()) * 4);
}

GradientStops bevelStops() {
    return {{0xFFFFFF, 0xFF0000, 0x000000, 0x000000}, {1, 0, 0, 1}, {0, 128, 128, 255}};
}
GradientStops glowStops() {
    return {{0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 1, 1}, {0, 64, 128, 255}};
}

DropShadowFilter shadow(bool inner, bool knockout, bool hide) {
    return {kDistance, kAngle, 0x202040, 0.8, kWidth, kWidth, 1.5, kPasses, inner, knockout, hide};
}
GlowFilter glow(bool inner, bool knockout) {
    return {0xFF8000, 0.9, kWidth, kWidth, 2, kPasses, inner, knockout};
}
BevelFilter bevel() {
    BevelFilter f;
    f.blurX = f.blurY = kWidth;
    f.quality = kPasses;
    f.strength = 2;
    return f;
}
GradientBevelFilter gradientBevel() {
    GradientBevelFilter f;
    f.gradient = bevelStops();
    f.blurX = f.blurY = kWidth;
    f.quality = kPasses;
    f.strength = 2;
    return f;
}
GradientGlowFilter gradientGlow() {
    GradientGlowFilter f;
    f.gradient = glowStops();
    f.type = BevelType::Outer;
    f.blurX = f.blurY = kWidth;
    f.quality = kPasses;
    f.strength = 2;
    return f;
}

void runOurs(benchmark::State& state, const Filter& f) {
    const auto src = picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QRect out = filterWriteRect(f, src->rect());
    auto dst = PixelBuffer::create(out.width(), out.height(), kTransparent);
    for (auto _ : state) {
        runFilter(f, *src, src->rect(), *dst, -out.topLeft());
        benchmark::DoNotOptimize(dst->bits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// The OpenCV side of one kind: the same rectangles as ours, buffers made once, the work redone each time.
struct Peer {
    cv::Mat src, alpha; // alpha: the source alpha in the blur plane, zero around it
    cv::Rect srcInPlane, outInPlane, srcInOut;
    cv::Mat blurred, t1, t2, t3, t4, mask, out;

    Peer(const PixelBuffer& s, const Filter& f, QPointF shift) : src(matOf(s)) {
        const QRect out = filterWriteRect(f, s.rect());
        const filters::BlurBoxes boxes = filters::blurBoxes(kWidth, kWidth, kPasses);
        const int mx = static_cast<int>(std::ceil(std::fabs(shift.x()))) + 1;
        const int my = static_cast<int>(std::ceil(std::fabs(shift.y()))) + 1;
        const QRect plane =
            out.adjusted(-mx, -my, mx, my)
                .united(s.rect().adjusted(-boxes.growX, -boxes.growY, boxes.growX, boxes.growY));
        alpha = cv::Mat::zeros(plane.height(), plane.width(), CV_8U);
        srcInPlane = {-plane.left(), -plane.top(), s.width(), s.height()};
        outInPlane = {out.left() - plane.left(), out.top() - plane.top(), out.width(), out.height()};
        srcInOut = {-out.left(), -out.top(), s.width(), s.height()};
    }

    // cv::extractChannel of the alpha into the plane, then kPasses × cv::blur (the zero border is exact).
    void blurAlpha() {
        cv::Mat roi = alpha(srcInPlane);
        cv::extractChannel(src, roi, 3);
        cv::blur(alpha, blurred, kBox, {-1, -1}, cv::BORDER_CONSTANT);
        for (int p = 1; p < kPasses; ++p)
            cv::blur(blurred, blurred, kBox, {-1, -1}, cv::BORDER_CONSTANT);
    }
    // The blurred alpha read at p + shift for every output p: cv::warpAffine, bilinear.
    void shiftedInto(cv::Mat& dst, QPointF shift) const {
        const cv::Matx23d m(1, 0, outInPlane.x + shift.x(), 0, 1, outInPlane.y + shift.y());
        cv::warpAffine(blurred, dst, m, outInPlane.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                       cv::BORDER_CONSTANT);
    }
    // The source alpha on the output grid.
    cv::Mat alphaOut() const { return alpha(outInPlane); }
    // A 1-channel mask times a colour (BGRA, 0..1) into four channels.
    static void paint(const cv::Mat& m, cv::Scalar bgra, cv::Mat& four) {
        cv::cvtColor(m, four, cv::COLOR_GRAY2BGRA);
        cv::multiply(four, bgra, four);
    }
    // out = effect + source · (1 − effect alpha), the source alpha given in `effectAlpha`.
    void overSource(cv::Mat& effect, const cv::Mat& effectAlpha) {
        cv::subtract(255, effectAlpha, t3);
        cv::cvtColor(t3, t4, cv::COLOR_GRAY2BGRA);
        cv::Mat s4;
        cv::multiply(srcOnOut(), t4, s4, 1.0 / 255);
        cv::add(effect, s4, effect);
    }
    // The source on the output grid (zero outside); made once, since only the overlay reads it.
    cv::Mat srcOnOut() {
        if (srcOut.empty()) {
            srcOut = cv::Mat::zeros(outInPlane.height, outInPlane.width, CV_8UC4);
            src.copyTo(srcOut(srcInOut));
        }
        return srcOut;
    }
    cv::Mat srcOut;
};

cv::Scalar premultiplied(std::uint32_t rgb, double alpha) {
    return cv::Scalar((rgb & 255) / 255.0 * alpha, ((rgb >> 8) & 255) / 255.0 * alpha,
                      ((rgb >> 16) & 255) / 255.0 * alpha, alpha);
}

// A 256-entry BGRA table of the premultiplied gradient, for cv::LUT.
cv::Mat gradientLut(const GradientStops& stops);

template <typename Work>
void runPeer(benchmark::State& state, const Filter& f, QPointF shift, const Work& work) {
    cv::setNumThreads(1);
    const auto src = picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Peer p(*src, f, shift);
    p.srcOnOut();
    for (auto _ : state) {
        work(p);
        benchmark::DoNotOptimize(p.out.data);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// Glow and drop shadow: M = strength·B(p − offset) (or of 255 − B inside), then beneath (× (255 − αs), plus
// the source), atop (× αs, over the source) or alone; knockout leaves the source out.
void peerGlow(Peer& p, QPointF offset, double strength, bool inner, bool knockout, bool alone,
              cv::Scalar colour) {
    p.blurAlpha();
    if (offset.isNull())
        p.t1 = p.blurred(p.outInPlane);
    else
        p.shiftedInto(p.t1, -offset);
    if (inner) {
        cv::subtract(255, p.t1, p.t2);
        p.t2.convertTo(p.mask, CV_8U, strength);
        cv::multiply(p.mask, p.alphaOut(), p.mask, 1.0 / 255);
    } else {
        p.t1.convertTo(p.mask, CV_8U, strength);
        if (!alone) {
            cv::subtract(255, p.alphaOut(), p.t2);
            cv::multiply(p.mask, p.t2, p.mask, 1.0 / 255);
        }
    }
    Peer::paint(p.mask, colour, p.out);
    if (knockout || alone) return;
    if (inner) {
        cv::extractChannel(p.out, p.t2, 3);
        p.overSource(p.out, p.t2);
    } else {
        cv::Mat roi = p.out(p.srcInOut);
        cv::add(roi, p.src, roi);
    }
}

void glowKind(benchmark::State& s, bool ours, bool inner, bool knockout) {
    const GlowFilter f = glow(inner, knockout);
    if (ours) return runOurs(s, f);
    runPeer(s, f, {}, [&](Peer& p) {
        peerGlow(p, {}, f.strength, inner, knockout, false, premultiplied(f.color, f.alpha));
    });
}

void shadowKind(benchmark::State& s, bool ours, bool inner, bool knockout, bool hide) {
    const DropShadowFilter f = shadow(inner, knockout, hide);
    if (ours) return runOurs(s, f);
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    runPeer(s, f, o, [&](Peer& p) {
        peerGlow(p, o, f.strength, inner, knockout || hide, hide && !inner, premultiplied(f.color, f.alpha));
    });
}

// Bevels: D = B(p + o) − B(p − o) in 16 bits; the solid one splits it into highlight and shadow masks,
// the gradient one maps 128 + 127.5·strength·D to the table with cv::LUT; inner: × αs, over the source.
void bevelKind(benchmark::State& s, bool ours) {
    const BevelFilter f = bevel();
    if (ours) return runOurs(s, f);
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    runPeer(s, f, o, [&](Peer& p) {
        p.blurAlpha();
        p.shiftedInto(p.t1, o);
        p.shiftedInto(p.t2, -o);
        cv::Mat d, hi, lo, hi4, lo4, ea;
        cv::subtract(p.t1, p.t2, d, cv::noArray(), CV_16S);
        d.convertTo(hi, CV_8U, f.strength);
        d.convertTo(lo, CV_8U, -f.strength);
        cv::multiply(hi, p.alphaOut(), hi, 1.0 / 255);
        cv::multiply(lo, p.alphaOut(), lo, 1.0 / 255);
        Peer::paint(hi, premultiplied(f.highlightColor, f.highlightAlpha), p.out);
        Peer::paint(lo, premultiplied(f.shadowColor, f.shadowAlpha), lo4);
        cv::add(p.out, lo4, p.out);
        cv::addWeighted(hi, f.highlightAlpha, lo, f.shadowAlpha, 0, ea);
        p.overSource(p.out, ea);
    });
}

void gradientBevelKind(benchmark::State& s, bool ours) {
    const GradientBevelFilter f = gradientBevel();
    if (ours) return runOurs(s, f);
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    const cv::Mat lut = gradientLut(f.gradient);
    runPeer(s, f, o, [&](Peer& p) {
        p.blurAlpha();
        p.shiftedInto(p.t1, o);
        p.shiftedInto(p.t2, -o);
        cv::Mat d, index, a4, ea;
        cv::subtract(p.t1, p.t2, d, cv::noArray(), CV_16S);
        d.convertTo(index, CV_8U, 127.5 * f.strength / 255, 128);
        cv::cvtColor(index, p.t4, cv::COLOR_GRAY2BGRA);
        cv::LUT(p.t4, lut, p.out);
        cv::cvtColor(p.alphaOut(), a4, cv::COLOR_GRAY2BGRA);
        cv::multiply(p.out, a4, p.out, 1.0 / 255);
        cv::extractChannel(p.out, ea, 3);
        p.overSource(p.out, ea);
    });
}

void gradientGlowKind(benchmark::State& s, bool ours) {
    const GradientGlowFilter f = gradientGlow();
    if (ours) return runOurs(s, f);
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    const cv::Mat lut = gradientLut(f.gradient);
    runPeer(s, f, o, [&](Peer& p) {
        p.blurAlpha();
        p.shiftedInto(p.t1, -o);
        cv::Mat a4;
        p.t1.convertTo(p.mask, CV_8U, f.strength);
        cv::cvtColor(p.mask, p.t4, cv::COLOR_GRAY2BGRA);
        cv::LUT(p.t4, lut, p.out);
        cv::subtract(255, p.alphaOut(), p.t2);
        cv::cvtColor(p.t2, a4, cv::COLOR_GRAY2BGRA);
        cv::multiply(p.out, a4, p.out, 1.0 / 255);
        cv::Mat roi = p.out(p.srcInOut);
        cv::add(roi, p.src, roi);
    });
}

void blurKind(benchmark::State& s, bool ours) {
    const BlurFilter f{kWidth, kWidth, kPasses};
    if (ours) return runOurs(s, f);
    cv::setNumThreads(1);
    const auto src = picture(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)));
    const QRect out = filterWriteRect(f, src->rect());
    cv::Mat padded = cv::Mat::zeros(out.height(), out.width(), CV_8UC4), a;
    const cv::Rect inside(-out.left(), -out.top(), src->width(), src->height());
    for (auto _ : s) {
        // The copy into a zero margin and kPasses × cv::blur on the four premultiplied channels.
        cv::Mat roi = padded(inside);
        matOf(*src).copyTo(roi);
        cv::blur(padded, a, kBox, {-1, -1}, cv::BORDER_CONSTANT);
        for (int p = 1; p < kPasses; ++p)
            cv::blur(a, a, kBox, {-1, -1}, cv::BORDER_CONSTANT);
        benchmark::DoNotOptimize(a.data);
    }
    s.SetItemsProcessed(s.iterations() * s.range(0) * s.range(1));
}

cv::Mat gradientLut(const GradientStops& stops) {
    // Our own table, premultiplied into bytes: both sides draw the same colours.
    const filters::GradientTable table = filters::buildGradientTable(stops);
    cv::Mat lut(1, 256, CV_8UC4);
    auto byte = [](float v) { return static_cast<uchar>(std::lround(v * 255)); };
    for (int i = 0; i < 256; ++i) {
        const filters::GradientEntry& e = table[static_cast<std::size_t>(i)];
        lut.at<cv::Vec4b>(0, i) = {byte(e.b * e.a), byte(e.g * e.a), byte(e.r * e.a), byte(e.a)};
    }
    return lut;
}

void registerAll() {
    struct Kind {
        const char* name;
        void (*run)(benchmark::State&, bool);
    };
    static const Kind kinds[] = {
        {"Blur", [](benchmark::State& s, bool o) { blurKind(s, o); }},
        {"Glow", [](benchmark::State& s, bool o) { glowKind(s, o, false, false); }},
        {"GlowKnockout", [](benchmark::State& s, bool o) { glowKind(s, o, false, true); }},
        {"InnerGlow", [](benchmark::State& s, bool o) { glowKind(s, o, true, false); }},
        {"InnerGlowKnockout", [](benchmark::State& s, bool o) { glowKind(s, o, true, true); }},
        {"DropShadow", [](benchmark::State& s, bool o) { shadowKind(s, o, false, false, false); }},
        {"DropShadowKnockout", [](benchmark::State& s, bool o) { shadowKind(s, o, false, true, false); }},
        {"DropShadowHideObject", [](benchmark::State& s, bool o) { shadowKind(s, o, false, false, true); }},
        {"InnerShadow", [](benchmark::State& s, bool o) { shadowKind(s, o, true, false, false); }},
        {"Bevel", [](benchmark::State& s, bool o) { bevelKind(s, o); }},
        {"GradientBevel", [](benchmark::State& s, bool o) { gradientBevelKind(s, o); }},
        {"GradientGlow", [](benchmark::State& s, bool o) { gradientGlowKind(s, o); }},
    };
    for (const Kind& k : kinds)
        for (const bool ours : {true, false}) {
            const std::string name = std::string("BM_") + k.name + (ours ? "_Ours" : "_OpenCV");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [run = k.run, ours](benchmark::State& s) { run(s, ours); })
                ->Args({1000, 750})
                ->Args({4000, 3000})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
}

} // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(1);
    registerAll();
    benchmark::AddCustomContext("threads", std::to_string(rt::parallelThreadCount()) + " ours, " +
                                               std::to_string(cv::getNumThreads()) + " OpenCV");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
