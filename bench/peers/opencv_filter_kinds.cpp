// Every blur, shadow, glow and bevel kind on one core against OpenCV's single-threaded equivalent built
// from its primitives, at 1000 × 750 and 4000 × 3000. The program pins itself to one CPU, so both sides
// run one thread.
#include "../bench_setup.h"
#include "../comparison_table.h"
#include "runtime/filters/FilterGeometry.h"
#include "runtime/filters/Filters.h"
#include "runtime/filters/GradientTable.h"
#include "runtime/parallel/ParallelFor.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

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

// One channel into all four, alpha included: cv::merge of four copies.
void replicate(const cv::Mat& m, cv::Mat& four) {
    const cv::Mat planes[] = {m, m, m, m};
    cv::merge(planes, 4, four);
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
    bench::reportThreads(state);
}

// The OpenCV side of one kind: the same rectangles as ours, buffers made once, the work redone each time.
struct Peer {
    cv::Mat src, alpha; // alpha: the source alpha in the blur plane, zero around it
    cv::Rect srcInPlane, outInPlane, srcInOut;
    // Kept across runs, as a caller of OpenCV would, so neither side pays fresh pages per run.
    cv::Mat blurred, t1, t2, t3, t4, mask, out, s4, d, hi, lo, lo4, ea, a4, index;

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
        replicate(m, four);
        cv::multiply(four, bgra, four);
    }
    // out = effect + source · (1 − effect alpha), the source alpha given in `effectAlpha`.
    void overSource(cv::Mat& effect, const cv::Mat& effectAlpha) {
        cv::subtract(255, effectAlpha, t3);
        replicate(t3, t4);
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

// One kind: our filter, and the peer's work on the same picture into Peer::out.
struct Case {
    Filter filter;
    QPointF shift;
    std::function<void(Peer&)> peer;
};

void runPeer(benchmark::State& state, const Case& c) {
    cv::setNumThreads(1);
    const auto src = picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Peer p(*src, c.filter, c.shift);
    p.srcOnOut();
    for (auto _ : state) {
        c.peer(p);
        benchmark::DoNotOptimize(p.out.data);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    bench::reportThreads(state, cv::getNumThreads());
}

// Largest difference of any channel between our result and the peer's, at 1000 × 750.
int maxDifference(const Case& c) {
    const auto src = picture(1000, 750);
    const QRect out = filterWriteRect(c.filter, src->rect());
    auto dst = PixelBuffer::create(out.width(), out.height(), kTransparent);
    runFilter(c.filter, *src, src->rect(), *dst, -out.topLeft());
    Peer p(*src, c.filter, c.shift);
    c.peer(p);
    const cv::Mat mine = matOf(*dst);
    if (p.out.size() != mine.size() || p.out.type() != CV_8UC4) return 256;
    cv::Mat diff;
    cv::absdiff(mine, p.out, diff);
    double worst = 0;
    cv::minMaxLoc(diff.reshape(1), nullptr, &worst);
    return static_cast<int>(worst);
}

// Glow and drop shadow: M = strength·B(p − offset) (of 255 − B inside); beneath: × (255 − αs) plus the
// source; inside: × αs, over the source by the unmasked alpha; hidden object: M alone; knockout: no source.
void peerGlow(Peer& p, QPointF offset, double strength, bool inner, bool knockout, bool alone, double alpha,
              cv::Scalar colour) {
    p.blurAlpha();
    if (offset.isNull())
        p.t1 = p.blurred(p.outInPlane);
    else
        p.shiftedInto(p.t1, -offset);
    if (inner) {
        cv::subtract(255, p.t1, p.t2);
        p.t2.convertTo(p.mask, CV_8U, strength);
        if (!knockout) p.mask.convertTo(p.ea, CV_8U, alpha);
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
        p.overSource(p.out, p.ea);
    } else {
        cv::Mat roi = p.out(p.srcInOut);
        cv::add(roi, p.src, roi);
    }
}

Case glowCase(bool inner, bool knockout) {
    const GlowFilter f = glow(inner, knockout);
    return {f, {}, [f](Peer& p) {
                peerGlow(p, {}, f.strength, f.inner, f.knockout, false, f.alpha,
                         premultiplied(f.color, f.alpha));
            }};
}

Case shadowCase(bool inner, bool knockout, bool hide) {
    const DropShadowFilter f = shadow(inner, knockout, hide);
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    return {f, o, [f, o](Peer& p) {
                peerGlow(p, o, f.strength, f.inner, f.knockout || f.hideObject, f.hideObject && !f.inner,
                         f.alpha, premultiplied(f.color, f.alpha));
            }};
}

// Bevel: D = B(p + o) − B(p − o) in 16 bits split into highlight and shadow masks by two saturating scales,
// painted and added, × αs, over the source by the unmasked alpha.
Case bevelCase() {
    const BevelFilter f = bevel();
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    return {f, o, [f, o](Peer& p) {
                p.blurAlpha();
                p.shiftedInto(p.t1, o);
                p.shiftedInto(p.t2, -o);
                cv::subtract(p.t1, p.t2, p.d, cv::noArray(), CV_16S);
                p.d.convertTo(p.hi, CV_8U, f.strength);
                p.d.convertTo(p.lo, CV_8U, -f.strength);
                cv::addWeighted(p.hi, f.highlightAlpha, p.lo, f.shadowAlpha, 0, p.ea);
                cv::multiply(p.hi, p.alphaOut(), p.hi, 1.0 / 255);
                cv::multiply(p.lo, p.alphaOut(), p.lo, 1.0 / 255);
                Peer::paint(p.hi, premultiplied(f.highlightColor, f.highlightAlpha), p.out);
                Peer::paint(p.lo, premultiplied(f.shadowColor, f.shadowAlpha), p.lo4);
                cv::add(p.out, p.lo4, p.out);
                p.overSource(p.out, p.ea);
            }};
}

// Gradient bevel: 128 + 127.5·strength·D through cv::LUT on four channels, × αs, over the source by the
// unmasked alpha.
Case gradientBevelCase() {
    const GradientBevelFilter f = gradientBevel();
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    return {f, o, [f, o, lut = gradientLut(f.gradient)](Peer& p) {
                p.blurAlpha();
                p.shiftedInto(p.t1, o);
                p.shiftedInto(p.t2, -o);
                cv::subtract(p.t1, p.t2, p.d, cv::noArray(), CV_16S);
                p.d.convertTo(p.index, CV_8U, 127.5 * f.strength / 255, 128);
                replicate(p.index, p.t4);
                cv::LUT(p.t4, lut, p.out);
                cv::extractChannel(p.out, p.ea, 3);
                replicate(p.alphaOut(), p.a4);
                cv::multiply(p.out, p.a4, p.out, 1.0 / 255);
                p.overSource(p.out, p.ea);
            }};
}

// Gradient glow (outer): strength·B(p − offset) through cv::LUT on four channels, × (255 − αs), plus the
// source.
Case gradientGlowCase() {
    const GradientGlowFilter f = gradientGlow();
    const QPointF o = filters::offsetOf(f.distance, f.angle);
    return {f, o, [f, o, lut = gradientLut(f.gradient)](Peer& p) {
                p.blurAlpha();
                p.shiftedInto(p.t1, -o);
                p.t1.convertTo(p.mask, CV_8U, f.strength);
                replicate(p.mask, p.t4);
                cv::LUT(p.t4, lut, p.out);
                cv::subtract(255, p.alphaOut(), p.t2);
                replicate(p.t2, p.a4);
                cv::multiply(p.out, p.a4, p.out, 1.0 / 255);
                cv::Mat roi = p.out(p.srcInOut);
                cv::add(roi, p.src, roi);
            }};
}

// Blur: the copy into a zero margin, then kPasses × cv::blur on the four premultiplied channels.
Case blurCase() {
    const BlurFilter f{kWidth, kWidth, kPasses};
    return {f, {}, [](Peer& p) {
                if (p.t4.empty()) p.t4 = cv::Mat::zeros(p.outInPlane.height, p.outInPlane.width, CV_8UC4);
                cv::Mat roi = p.t4(p.srcInOut);
                p.src.copyTo(roi);
                cv::blur(p.t4, p.out, kBox, {-1, -1}, cv::BORDER_CONSTANT);
                for (int i = 1; i < kPasses; ++i)
                    cv::blur(p.out, p.out, kBox, {-1, -1}, cv::BORDER_CONSTANT);
            }};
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

struct Kind {
    const char* name;
    Case c;
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {"Blur", blurCase()},
        {"Glow", glowCase(false, false)},
        {"GlowKnockout", glowCase(false, true)},
        {"InnerGlow", glowCase(true, false)},
        {"InnerGlowKnockout", glowCase(true, true)},
        {"DropShadow", shadowCase(false, false, false)},
        {"DropShadowKnockout", shadowCase(false, true, false)},
        {"DropShadowHideObject", shadowCase(false, false, true)},
        {"InnerShadow", shadowCase(true, false, false)},
        {"Bevel", bevelCase()},
        {"GradientBevel", gradientBevelCase()},
        {"GradientGlow", gradientGlowCase()},
    };
    return all;
}

void registerAll() {
    std::string differences;
    for (const Kind& k : kinds()) {
        differences +=
            std::string(differences.empty() ? "" : ", ") + k.name + " " + std::to_string(maxDifference(k.c));
        for (const bool ours : {true, false}) {
            const std::string name = std::string("BM_") + k.name + (ours ? "_Ours" : "_OpenCV");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&c = k.c, ours](benchmark::State& s) {
                                             if (ours)
                                                 runOurs(s, c.filter);
                                             else
                                                 runPeer(s, c);
                                         })
                ->Args({1000, 750})
                ->Args({4000, 3000})
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::AddCustomContext("max difference (of 255)", differences);
}

} // namespace

int main(int argc, char** argv) {
    const bench::OneCore oneCore;
    cv::setNumThreads(1);
    registerAll();
    return bench::runComparisons(argc, argv);
}
