/*
 * Runs the convolution panel, which applies one of three kernels at an adjustable strength. The
 * layer choice unlocks the kernel list and selects entry 0, a kernel choice loads the strength
 * slider from kKernelSliders, and ConvolutionFilterFun builds the filter from list and slider and
 * writes it to the preview and the document. Entry 0 takes the opposite path and removes the
 * convolution through the layer's Undo member.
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

namespace {

using lumivex::kAlertTone;
using lumivex::kNormalTone;

// The panel reaches the photo, the texture and the text only.
constexpr int kLastTarget = static_cast<int>(lumivex::TargetLayer::Text);

// The strength slider each kernel starts from: range 1 to 10 in steps of 0.1.
struct KernelSlider {
    double minimum;
    double maximum;
    double step;
    double value;
};

// Indexed by kernel: 0 none (its slider stays disabled), 1 sharpen, 2 edges, 3 emboss.
constexpr std::array<KernelSlider, 4> kKernelSliders{{
    {1, 10, 0.1, 1},
    {1, 10, 0.1, 1},
    {1, 10, 0.1, 10},
    {1, 10, 0.1, 2},
}};

// Null for kernel 0 (none) or an unknown kernel.
std::optional<rt::ConvolutionFilter> kernelFilter(int kernel, double v) {
    switch (kernel) {
    case 1:
        // The weights add up to v: at v = 2 the centre is 10 and the four direct neighbours are -2
        // each, which leaves 2. At v = 1 the sum is 1.
        return lumivex::colourKernel({0, -v, 0, -v, 5 * v, -v, 0, -v, 0}, 1);
    case 2:
        return Lumivex::PopHDR_SetConvolution(v, 2);
    case 3:
        return Lumivex::PopHDR_SetConvolution(v, 3);
    default:
        return std::nullopt;
    }
}

constexpr int kConvolutionKind = static_cast<int>(lumivex::FilterKind::Convolution);

} // namespace

bool Lumivex::ConvolutionFilterApplyListChange() {
    status_text->setColor(kNormalTone);
    List_EffectsConvolutionFilter->setEnabled(false);
    ConvolutionFilter_value->setEnabled(false);

    const int target = Convolution_ApplyList->selectedIndex();
    if (target <= 0) {
        status_text->setText(lumivex::textOf(lumivex::kTargetRefusals[0].atChoice), kAlertTone);
        return false;
    }
    // The bound is tested first because filterTarget returns nothing for an index past the last
    // layer. For 1 to 3 it always returns a target, so the result can be used without a check.
    if (target <= kLastTarget && lumivex::filterTarget(*this, target)->presence == nullptr) {
        status_text->setText(
            lumivex::textOf(lumivex::kTargetRefusals[static_cast<std::size_t>(target)].atChoice), kAlertTone);
        return false;
    }
    List_EffectsConvolutionFilter->setEnabled(true);
    List_EffectsConvolutionFilter->setSelectedIndex(0);
    EffectsConvolutionFilter();
    // Comes last, since removing the old convolution for entry 0 can write the idle text to this
    // label.
    status_text->setText(lumivex::kSelectEffects);
    return true;
}

bool Lumivex::EffectsConvolutionFilter() {
    ConvolutionFilter_value->setEnabled(false);
    const int kernel = List_EffectsConvolutionFilter->selectedIndex();
    if (kernel < 1 || kernel >= static_cast<int>(kKernelSliders.size())) {
        const int target = Convolution_ApplyList->selectedIndex();
        const lumivex::LayerUndo strip = lumivex::pictureLayerUndo(target);
        // The true keeps the panel open, so another kernel can be picked straight away.
        if (kernel == 0 && strip) (this->*strip)(kConvolutionKind, true);
        return false;
    }
    // The test above leaves 1 to 3 here, which keeps the table index in range.
    const KernelSlider& slider = kKernelSliders[static_cast<std::size_t>(kernel)];
    ConvolutionFilter_value->setRange(slider.minimum, slider.maximum);
    ConvolutionFilter_value->setStepSize(slider.step);
    // The start value must be in the slider before ConvolutionFilterFun runs, as that method takes
    // the strength from the slider and not from the table.
    ConvolutionFilter_value->setValue(slider.value);
    ConvolutionFilter_value->setEnabled(true);
    ConvolutionFilterFun();
    return true;
}

bool Lumivex::ConvolutionFilterFun() {
    const std::optional<rt::ConvolutionFilter> filter =
        kernelFilter(List_EffectsConvolutionFilter->selectedIndex(), ConvolutionFilter_value->value());
    status_text->setText(QStringLiteral("Filters"), kNormalTone);

    const int target = Convolution_ApplyList->selectedIndex();
    // With no kernel or no layer in reach there is nothing to write, and that counts as success.
    // It also guarantees the target that the next line takes unchecked.
    if (target < 1 || target > kLastTarget || !filter) return true;
    const lumivex::LayerLists pair = lumivex::filterTarget(*this, target)->lists;
    if (!pair.complete()) {
        status_text->setText(
            lumivex::textOf(lumivex::kTargetRefusals[static_cast<std::size_t>(target)].atApply));
        return false;
    }
    // Kernel weights are no pixel quantities: the preview takes the document's filter unscaled.
    lumivex::applyToPair(pair, *filter, *filter);
    return true;
}

void Lumivex::openConvolutionPanel() {
    status_text->setText(QStringLiteral("Filters"));
    Convolution_ApplyList->setSelectedIndex(0);
    ConvolutionFilter_value->setEnabled(false);
    List_EffectsConvolutionFilter->setEnabled(false);
    List_EffectsConvolutionFilter->setSelectedIndex(0);
}
