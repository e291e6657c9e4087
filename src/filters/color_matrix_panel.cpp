/*
 * Runs the colour panel, which turns a preset and two sliders into one colour matrix for the
 * chosen layer. Control goes in three steps: the layer choice unlocks the preset list, the preset
 * loads and unlocks the sliders, and colorMatrixFilterFun reads list and sliders back to build the
 * matrix through presetMatrix. The controls hold the whole state between these steps, so they must
 * be set before the next step is called.
 */
#include "effects/colour_builders.h"
#include "filters/TargetLayer.h"
#include "filters/filter_targets.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"
#include "shell/text_of.h"

#include <array>
#include <optional>

namespace {

using lumivex::kAlertTone;
using lumivex::kNormalTone;

// This panel's own refusal texts, indexed by `TargetLayer`.
constexpr std::array<lumivex::TargetRefusals, lumivex::kTargetLayerCount> kRefusals{{
    {"Select target", ""},
    {"No Photo Available ", "No Photo Available"},
    {"Texture is not available", "Texture is not available"},
    {"Text is not available", "Text is not available"},
    {"VFX Layer is not available yet.", "VFX Layer is not available yet"},
    {"Light Layer is not available yet.", "Light Layer is not available"},
    {"Smoke Layer is not available yet.", "Smoke Layer is not available"},
    {"Imported photo is not available yet.", "Imported photo is not available yet."},
}};

// The value slider each preset starts from (step 1 everywhere).
struct PresetSlider {
    double minimum;
    double maximum;
    double value;
};

// Indexed by preset; 0 is none, whose sliders stay disabled.
constexpr std::array<PresetSlider, 10> kPresetSliders{{
    {-100, 100, 0},
    {-100, 100, 0},
    {-100, 100, 0},
    {1, 7, 1},
    {0, 100, 0},
    {1, 100, 33},
    {0, 100, 0},
    {0, 100, 0},
    {0, 100, 0},
    {0, 100, 0},
}};

// The channel swap's colour rows per level, before the offset: (red, green, blue) factors of each row.
using SwapRows = std::array<std::array<double, 3>, 3>;
// Entry 0 serves level 2: red takes blue, green takes red and blue takes green. Level 1 has no
// entry, because channelSwap answers it with the identity matrix.
constexpr std::array<SwapRows, 6> kSwaps{{
    {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
    {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
    {{{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}}},
    {{{0, 0.5, 0.5}, {1, 0, 0}, {1, 0, 0}}},
    {{{0, 1, 0}, {0.5, 0, 0.5}, {0, 1, 0}}},
    {{{0, 0, 1}, {0, 0, 1}, {0.5, 0.5, 0}}},
}};

lumivex::ColourRow swapRow(const std::array<double, 3>& f, double o) {
    return {f[0], f[1], f[2], o};
}

rt::ColorMatrixFilter channelSwap(double v, double o) {
    // The first of v > 6, v > 5 ... v > 1 that holds picks the rows; v = 1 is the plain picture.
    for (int level = 7; level >= 2; --level) {
        // v = 2 fails v > 2 but passes v > 1, so it takes kSwaps[0]; v = 7 passes v > 6 and takes
        // kSwaps[5]. A fraction counts as the next level up: 2.5 takes the rows of level 3.
        if (v > level - 1) {
            const SwapRows& rows = kSwaps[static_cast<std::size_t>(level - 2)];
            return lumivex::colourMatrix(swapRow(rows[0], o), swapRow(rows[1], o), swapRow(rows[2], o));
        }
    }
    return lumivex::colourMatrix({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0});
}

// The matrix of presets 1 to 9 from the value v and the contrast c; nothing for another preset.
std::optional<rt::ColorMatrixFilter> presetMatrix(int preset, double v, double c) {
    using lumivex::colourMatrix;
    // Contrast mostly enters as an offset of twice its value: c = 50 adds 100 to the rows that
    // take o. Preset 1 uses c as a mixing share instead.
    const double o = 2 * c;
    const double f = 1 - v / 100;
    switch (preset) {
    case 1: {
        // With v = 50 and c = 20 each channel keeps 1.5 of itself and gains 0.2 of each of the
        // other two. With both at 0 the result is the identity.
        const double g = 1 + v / 100;
        const double m = c / 100;
        return colourMatrix({g, m, m, 0}, {m, g, m, 0}, {m, m, g, 0});
    }
    case 2:
        return Lumivex::PopHDR_SetBrightness(1 + v / 100, o);
    case 3:
        return channelSwap(v, o);
    case 4:
        return Lumivex::PopHDR_Saturation(v / 10, o);
    case 5: {
        // Three equal rows make the picture grey. The slider starts at 33, so each channel weighs
        // 0.33 and the sum stays near the original lightness.
        const double w = v / 100;
        return colourMatrix({w, w, w, o}, {w, w, w, o}, {w, w, w, o});
    }
    case 6:
        return colourMatrix({1, 0, 0, o}, {0, 1, 0, o}, {0, 0, 1, o}, 1 - v / 100);
    case 7:
        // f falls from 1 to 0 as v rises to 100, where only red is left; the offset goes to red
        // alone. The next two presets do the same for green and blue.
        return colourMatrix({1, 0, 0, o}, {0, f, 0, 0}, {0, 0, f, 0});
    case 8:
        return colourMatrix({f, 0, 0, 0}, {0, 1, 0, o}, {0, 0, f, 0});
    case 9:
        return colourMatrix({f, 0, 0, 0}, {0, f, 0, 0}, {0, 0, 1, o});
    default:
        return std::nullopt;
    }
}

constexpr int kColorMatrixKind = static_cast<int>(lumivex::FilterKind::ColorMatrix);

} // namespace

bool Lumivex::colorMatrixFilterApplyListChange() {
    status_text->setColor(kNormalTone);
    List_EffectsColorMatrixFilter->setEnabled(false);
    ColorMatrixFilter_value->setEnabled(false);
    ColorMatrixFilter_contrast->setEnabled(false);

    const int target = ColorMatrix_ApplyList->selectedIndex();
    const std::optional<lumivex::FilterTarget> chosen = lumivex::filterTarget(*this, target);
    if (!chosen) {
        status_text->setText(lumivex::textOf(kRefusals[0].atChoice), kAlertTone);
        return false;
    }
    if (chosen->presence == nullptr) {
        status_text->setText(lumivex::textOf(kRefusals[static_cast<std::size_t>(target)].atChoice),
                             kAlertTone);
        return false;
    }
    List_EffectsColorMatrixFilter->setEnabled(true);
    List_EffectsColorMatrixFilter->setSelectedIndex(0);
    EffectsColorMatrixFilter();
    // Written after the call above, because entry 0 can run an Undo member that puts the idle text
    // on the same label.
    status_text->setText(lumivex::kSelectEffects);
    return true;
}

bool Lumivex::EffectsColorMatrixFilter() {
    ColorMatrixFilter_value->setEnabled(false);
    ColorMatrixFilter_contrast->setEnabled(false);
    const int preset = List_EffectsColorMatrixFilter->selectedIndex();
    // A negative index also ends here, but only entry 0 strips the matrix.
    if (preset < 1 || preset >= static_cast<int>(kPresetSliders.size())) {
        const int target = ColorMatrix_ApplyList->selectedIndex();
        // Only the photo, texture and text lose it; the effect layers keep their matrix, which may be one
        // their own preset put there.
        const lumivex::LayerUndo strip = lumivex::pictureLayerUndo(target);
        if (preset == 0 && strip) (this->*strip)(kColorMatrixKind, true);
        return false;
    }
    ColorMatrixFilter_value->setEnabled(true);
    ColorMatrixFilter_contrast->setEnabled(true);
    ColorMatrixFilter_contrast->setRange(-100, 100);
    ColorMatrixFilter_contrast->setStepSize(1);
    ColorMatrixFilter_contrast->setValue(0);
    const PresetSlider& slider = kPresetSliders[static_cast<std::size_t>(preset)];
    // The sliders are loaded before colorMatrixFilterFun, which reads its inputs from them. The
    // range goes in ahead of the value, so that a start such as 33 is not set against the last
    // preset's limits, for example 1 to 7.
    ColorMatrixFilter_value->setRange(slider.minimum, slider.maximum);
    ColorMatrixFilter_value->setStepSize(1);
    ColorMatrixFilter_value->setValue(slider.value);

    colorMatrixFilterFun();
    status_text->setText(QStringLiteral("Color Correction"), kNormalTone);
    return true;
}

// Returns true also when no layer or no preset is chosen, in which case nothing is changed. False
// means that the chosen layer's preview and document pair is incomplete.
bool Lumivex::colorMatrixFilterFun() {
    const std::optional<rt::ColorMatrixFilter> matrix =
        presetMatrix(List_EffectsColorMatrixFilter->selectedIndex(), ColorMatrixFilter_value->value(),
                     ColorMatrixFilter_contrast->value());

    const int target = ColorMatrix_ApplyList->selectedIndex();
    const std::optional<lumivex::FilterTarget> chosen = lumivex::filterTarget(*this, target);
    if (!chosen || !matrix) return true;
    if (!chosen->lists.complete()) {
        status_text->setText(lumivex::textOf(kRefusals[static_cast<std::size_t>(target)].atApply));
        return false;
    }
    // A colour matrix has no pixel quantities: preview and document take the same filter.
    lumivex::applyToPair(chosen->lists, *matrix, *matrix);
    return true;
}

void Lumivex::openColorMatrixPanel() {
    status_text->setText(QStringLiteral("Color Adjustments"));
    ColorMatrix_ApplyList->setSelectedIndex(0);
    // The preset list opens once colorMatrixFilterApplyListChange accepts a layer, and the sliders
    // once a preset from 1 to 9 is picked.
    List_EffectsColorMatrixFilter->setEnabled(false);
    List_EffectsColorMatrixFilter->setSelectedIndex(0);
    ColorMatrixFilter_value->setEnabled(false);
    ColorMatrixFilter_contrast->setEnabled(false);
}
