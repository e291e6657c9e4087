/*
 * Runs the distort panel, which works in two stages. The layer list is shown first; once a layer
 * is accepted it is hidden and the effect list takes its place. Each effect choice then redraws
 * the preview alone through DisplacementMapFilterFun(false), and DisplacementMapFilter_Done runs
 * the same method with true to reach the document too. The layer list keeps its selection while
 * hidden, and the later steps depend on it.
 */
#include "filters/TargetLayer.h"
#include "filters/distort_panel_maps.h"
#include "filters/filter_targets.h"
#include "filters/layer_table.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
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
constexpr int kLastEffect = 9;
constexpr int kDistortKind = static_cast<int>(lumivex::FilterKind::DisplacementMap);

// Shown at the panel's width, or hidden with no width at all.
void setShown(QWidget* control, bool shown) {
    control->setMaximumWidth(shown ? QWIDGETSIZE_MAX : 0);
    control->setVisible(shown);
}

// Updates the stored list first and then hands it to the member, so the two agree after the pass.
// Both references must belong to the same layer and side.
void replaceOnMember(rt::DisplayObject& member, rt::FilterList& list, rt::Filter filter) {
    lumivex::replaceByKind(list, std::move(filter));
    member.setFilters(list);
}

} // namespace

void Lumivex::DisplacementMapFilter_Open() {
    status_text->setText(QStringLiteral("Distort"));
    DisplacementMap_ApplyList->setSelectedIndex(0);
    DisplacementMap_ApplyList->setEnabled(true);
    setShown(DisplacementMap_ApplyList, true);
    DisplacementMapFilterEffectsList->setSelectedIndex(0);
    DisplacementMapFilterEffectsList->setEnabled(false);
    setShown(DisplacementMapFilterEffectsList, false);
    PopDisplacementMapFilter_Degree->setEnabled(false);
}

bool Lumivex::DisplacementMapFilterApplyListChange() {
    status_text->setColor(kNormalTone);
    DisplacementMapFilterEffectsList->setEnabled(false);
    // Entry 0 is selected before EffectsDisplacementMapFilter is called below, so accepting a
    // layer first strips its old displacement filter from both lists and locks the degree slider
    // again.
    DisplacementMapFilterEffectsList->setSelectedIndex(0);
    PopDisplacementMapFilter_Degree->setEnabled(false);

    const int target = DisplacementMap_ApplyList->selectedIndex();
    if (target < 1 || target > kLastTarget) {
        status_text->setText(lumivex::textOf(lumivex::kTargetRefusals[0].atChoice), kAlertTone);
        return false;
    }
    if (lumivex::filterTarget(*this, target)->presence == nullptr) {
        status_text->setText(
            lumivex::textOf(lumivex::kTargetRefusals[static_cast<std::size_t>(target)].atChoice), kAlertTone);
        return false;
    }
    DisplacementMapFilterEffectsList->setEnabled(true);
    PopDisplacementMapFilter_Degree->setEnabled(true);
    DisplacementMap_ApplyList->setEnabled(false);
    setShown(DisplacementMap_ApplyList, false);
    setShown(DisplacementMapFilterEffectsList, true);
    EffectsDisplacementMapFilter();
    status_text->setText(lumivex::kSelectEffects);
    return true;
}

bool Lumivex::EffectsDisplacementMapFilter() {
    // The degree goes back to 0 for each newly chosen effect, before the preview pass reads the
    // slider.
    PopDisplacementMapFilter_Degree->setValue(0);
    PopDisplacementMapFilter_Degree->setEnabled(true);
    const int effect = DisplacementMapFilterEffectsList->selectedIndex();
    if (effect < 1 || effect > kLastEffect) {
        const int target = DisplacementMap_ApplyList->selectedIndex();
        const lumivex::LayerUndo strip = lumivex::pictureLayerUndo(target);
        if (effect == 0 && strip) (this->*strip)(kDistortKind, true);
        PopDisplacementMapFilter_Degree->setEnabled(false);
        return false;
    }
    DisplacementMapFilterFun(false);
    return true;
}

// The result depends on the mode: a preview pass returns false even when it has drawn, and a full
// pass returns true unless the layer's pair is incomplete. A caller must not read false as failure
// after passing false.
bool Lumivex::DisplacementMapFilterFun(bool full) {
    status_text->setText(QStringLiteral("Effects"));
    const int target = DisplacementMap_ApplyList->selectedIndex();
    const std::optional<lumivex::FilterTarget> chosen =
        target <= kLastTarget ? lumivex::filterTarget(*this, target) : std::nullopt;
    if (!chosen) return full;
    if (!chosen->lists.complete()) {
        status_text->setText(
            lumivex::textOf(lumivex::kTargetRefusals[static_cast<std::size_t>(target)].atApply));
        return false;
    }
    const lumivex::LayerLists pair = chosen->lists;
    const bool onText = target == static_cast<int>(lumivex::TargetLayer::Text);

    // One pass on a canvas: the degree is read afresh, the map built anew, and only the pass's list changes.
    auto pass = [&](const rt::Canvas& canvas, double blurScale, const rt::TextField* field,
                    rt::DisplayObject* member, rt::FilterList* list) {
        lumivex::DistortPass p;
        p.effect = DisplacementMapFilterEffectsList->selectedIndex();
        p.degree = static_cast<int>(PopDisplacementMapFilter_Degree->value());
        p.width = canvas.canvasWidth();
        p.height = canvas.canvasHeight();
        p.blurScale = blurScale;
        p.target = target;
        // For the photo and the texture the text size stays 0; distortFilter reads it just for
        // effect 9 on text.
        if (onText && field) {
            p.textWidth = field->textWidth();
            p.textHeight = field->textHeight();
        }
        p.installFolder = services.storage->installFolder();
        // When no filter comes back, for effect 0 or an unreadable picture, the list and the
        // member keep what they had.
        if (std::optional<rt::DisplacementMapFilter> filter = lumivex::distortFilter(p))
            replaceOnMember(*member, *list, std::move(*filter));
    };

    if (Editdisplay)
        pass(*Editdisplay, lumivex::previewScale(*this), TextField_Small.get(), pair.preview,
             pair.previewList);
    if (!full) return false;
    // The document gets its own map at its own size instead of a scaled copy of the preview's. For
    // effect 2 at degree 20, a 400 wide preview gets scaleX 40 and a 2000 wide document gets 200,
    // a tenth of the width in both.
    if (MainSprite) pass(*MainSprite, 1.0, TextField_Large.get(), pair.document, pair.documentList);
    return true;
}

void Lumivex::DisplacementMapFilter_Done() {
    PopDisplacementMapFilter->setOpen(false);
    status_text->setText(lumivex::kIdleStatus, kNormalTone);
    // Until this call the effect exists in the preview only. The effect, degree and layer are read
    // from the controls again, so closing the panel must not reset them.
    DisplacementMapFilterFun(true);
}
