/*
 * Runs the blur panel, from choosing a layer to writing its blur. BulerFilterApplyListChange
 * checks that the chosen layer is present, unlocks the sliders and calls bulerFilterFun, which
 * builds one blur for the preview and one for the document. Both read the layer afresh from
 * BlurFilter_ApplyList, so that selection is the state they share.
 */
#include "filters/TargetLayer.h"
#include "filters/filter_targets.h"
#include "filters/layer_table.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"
#include "shell/text_of.h"

namespace {
using lumivex::kAlertTone;
using lumivex::kNormalTone;
} // namespace

bool Lumivex::BulerFilterApplyListChange() {
    status_text->setColor(kNormalTone);
    BlurXSlider->setEnabled(false);
    BlurYSlider->setEnabled(false);

    const int target = BlurFilter_ApplyList->selectedIndex();
    const std::optional<lumivex::FilterTarget> chosen = lumivex::filterTarget(*this, target);
    if (!chosen) {
        status_text->setText(lumivex::textOf(lumivex::kTargetRefusals[0].atChoice), kAlertTone);
        return false;
    }
    if (chosen->presence == nullptr) {
        status_text->setText(
            lumivex::textOf(lumivex::kTargetRefusals[static_cast<std::size_t>(target)].atChoice), kAlertTone);
        return false;
    }
    BlurXSlider->setEnabled(true);
    BlurYSlider->setEnabled(true);
    // Both sliders go to zero before the call below reads them, so choosing a layer replaces the
    // blur it already had with one of 0 by 0.
    BlurXSlider->setValue(0);
    BlurYSlider->setValue(0);
    bulerFilterFun();
    return true;
}

bool Lumivex::bulerFilterFun() {
    const double x = BlurXSlider->value();
    const double y = BlurYSlider->value();
    double s = lumivex::previewScale(*this);
    status_text->setText(QStringLiteral("Blur"), kNormalTone);

    const int target = BlurFilter_ApplyList->selectedIndex();
    const std::optional<lumivex::FilterTarget> chosen = lumivex::filterTarget(*this, target);
    if (!chosen) return true;
    if (!chosen->lists.complete()) {
        status_text->setText(
            lumivex::textOf(lumivex::kTargetRefusals[static_cast<std::size_t>(target)].atApply));
        return false;
    }
    // A layer with widths of its own overrides the general preview scale. Only the preview blur is
    // scaled: x = 10 and y = 4 at s = 0.5 give 5 by 2 there and 10 by 4 in the document.
    if (const auto own = lumivex::ownMemberWidths(*this, static_cast<lumivex::TargetLayer>(target)))
        s = own->scale();

    lumivex::applyToPair(chosen->lists, rt::BlurFilter{x * s, y * s, 3}, rt::BlurFilter{x, y, 3});
    return true;
}

void Lumivex::openBlurPanel() {
    status_text->setText(QStringLiteral("Blur"));
    BlurFilter_ApplyList->setSelectedIndex(0);
    BlurXSlider->setEnabled(false);
    BlurYSlider->setEnabled(false);
}
