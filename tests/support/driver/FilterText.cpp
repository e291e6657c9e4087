/*
 * Turns filter objects into one-line text that tests can compare. filterText picks the text
 * overload for the filter type held in the variant, and that overload chains calls on a Params
 * builder. The order of the calls is the order of the output, so moving one changes the printed
 * format. Numbers, colours and flags go through the shared formatting helpers.
 */
#include "support/driver/FilterText.h"

#include "support/driver/Format.h"

#include <type_traits>

namespace drive {

namespace {

// Builds `kind{a=1,b=2}` one parameter at a time.
class Params {
public:
    // Opens the brace that done() closes.
    explicit Params(const char* kind) : text_(kind) { text_ += '{'; }
    // Puts a comma before every parameter but the first. Params("blur") with blurX 4, blurY 4 and
    // quality 1 gives blur{blurX=4,blurY=4,quality=1}. The value goes in unescaped.
    Params& add(const char* name, const std::string& value) {
        if (!first_) text_ += ',';
        first_ = false;
        text_ += name;
        text_ += '=';
        text_ += value;
        return *this;
    }
    // Integer fields also pass through here as doubles, so they print without decimals.
    Params& num(const char* name, double value) { return add(name, number(value)); }
    Params& color(const char* name, std::uint32_t value) { return add(name, rgbHex(value)); }
    Params& on(const char* name, bool value) { return add(name, flag(value)); }
    // The blur every glow, shadow and bevel filter spreads its colours with.
    Params& blur(const auto& f) {
        // Takes any filter type with these four fields. BlurFilter is written out separately
        // because its text has no strength.
        return num("blurX", f.blurX)
            .num("blurY", f.blurY)
            .num("strength", f.strength)
            .num("quality", f.quality);
    }
    // Returns a copy with the closing brace and leaves text_ open, so it belongs at the end of the
    // chain.
    std::string done() { return text_ + '}'; }

private:
    std::string text_;
    bool first_ = true;
};

std::string numbers(const auto& values) {
    return bracketed(values, [](double v) { return number(v); });
}

const char* typeName(rt::BevelType type) {
    // There is no default label, so a compiler can warn when an enumerator has no case. The return
    // after the switch covers a value that matches none, here and in the two functions below.
    switch (type) {
    case rt::BevelType::Inner:
        return "inner";
    case rt::BevelType::Outer:
        return "outer";
    case rt::BevelType::Full:
        return "full";
    }
    return "inner";
}

const char* modeName(rt::DisplacementMode mode) {
    switch (mode) {
    case rt::DisplacementMode::Wrap:
        return "wrap";
    case rt::DisplacementMode::Clamp:
        return "clamp";
    case rt::DisplacementMode::Ignore:
        return "ignore";
    case rt::DisplacementMode::Color:
        return "color";
    }
    return "wrap";
}

const char* channelName(rt::Channel channel) {
    switch (channel) {
    case rt::Channel::Red:
        return "red";
    case rt::Channel::Green:
        return "green";
    case rt::Channel::Blue:
        return "blue";
    case rt::Channel::Alpha:
        return "alpha";
    }
    return "red";
}

// Both gradient filters have the same fields, so one template keeps their parameter order
// identical and only the kind differs.
template <typename Gradient> std::string gradientText(const char* kind, const Gradient& f) {
    // The builder is a temporary that lives until the end of this statement. done() returns a
    // string by value, so nothing refers to it afterwards.
    return Params(kind)
        .num("distance", f.distance)
        .num("angle", f.angle)
        .add("colors", bracketed(f.gradient.colors, [](std::uint32_t c) { return rgbHex(c); }))
        .add("alphas", numbers(f.gradient.alphas))
        .add("ratios", numbers(f.gradient.ratios))
        .blur(f)
        .add("type", typeName(f.type))
        .on("knockout", f.knockout)
        .done();
}

std::string text(const rt::BlurFilter& f) {
    return Params("blur").num("blurX", f.blurX).num("blurY", f.blurY).num("quality", f.quality).done();
}

std::string text(const rt::ColorMatrixFilter& f) {
    return Params("colormatrix").add("matrix", numbers(f.matrix)).done();
}

std::string text(const rt::ConvolutionFilter& f) {
    return Params("convolution")
        .num("matrixX", f.matrixX)
        .num("matrixY", f.matrixY)
        .add("matrix", numbers(f.matrix))
        .num("divisor", f.divisor)
        .num("bias", f.bias)
        .on("preserveAlpha", f.preserveAlpha)
        .on("clamp", f.clamp)
        .color("color", f.color)
        .num("alpha", f.alpha)
        .done();
}

std::string text(const rt::DisplacementMapFilter& f) {
    // Only the size of the map is printed, so two maps of equal size give the same text.
    const std::string map =
        f.mapBitmap ? std::to_string(f.mapBitmap->width()) + "x" + std::to_string(f.mapBitmap->height())
                    : "none";
    return Params("displacement")
        .add("map", map)
        .add("mapPoint", std::to_string(f.mapPoint.x()) + "," + std::to_string(f.mapPoint.y()))
        .add("componentX", channelName(f.componentX))
        .add("componentY", channelName(f.componentY))
        .num("scaleX", f.scaleX)
        .num("scaleY", f.scaleY)
        .add("mode", modeName(f.mode))
        .color("color", f.color)
        .num("alpha", f.alpha)
        .done();
}

std::string text(const rt::DropShadowFilter& f) {
    return Params("dropshadow")
        .num("distance", f.distance)
        .num("angle", f.angle)
        .color("color", f.color)
        .num("alpha", f.alpha)
        .blur(f)
        .on("inner", f.inner)
        .on("knockout", f.knockout)
        .on("hideObject", f.hideObject)
        .done();
}

std::string text(const rt::GlowFilter& f) {
    return Params("glow")
        .color("color", f.color)
        .num("alpha", f.alpha)
        .blur(f)
        .on("inner", f.inner)
        .on("knockout", f.knockout)
        .done();
}

std::string text(const rt::BevelFilter& f) {
    return Params("bevel")
        .num("distance", f.distance)
        .num("angle", f.angle)
        .color("highlightColor", f.highlightColor)
        .num("highlightAlpha", f.highlightAlpha)
        .color("shadowColor", f.shadowColor)
        .num("shadowAlpha", f.shadowAlpha)
        .blur(f)
        .add("type", typeName(f.type))
        .on("knockout", f.knockout)
        .done();
}

std::string text(const rt::GradientBevelFilter& f) {
    return gradientText("gradientbevel", f);
}
std::string text(const rt::GradientGlowFilter& f) {
    return gradientText("gradientglow", f);
}

} // namespace

std::string filterText(const rt::Filter& filter) {
    // The lambda is compiled for each filter type the variant can hold. A new type needs its own
    // text overload, declared above this point to be found.
    return std::visit([](const auto& kind) { return text(kind); }, filter.value);
}

std::string filterListText(const rt::FilterList& filters) {
    // Filters are separated by a space because commas already separate their parameters. An empty
    // list gives [].
    return bracketed(filters, filterText, " ");
}

} // namespace drive
