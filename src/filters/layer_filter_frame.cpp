/*
 * Turns a target index into a layer's two members, their filter lists and a measure for each, and
 * lays one filter on each member. layerFilterTarget() does the lookup, and both the presence test
 * and the apply start from it, so they agree on what an index means. The colour functions are two
 * halves of one exchange: swatch colours go into the window by position, and a committed answer
 * comes back by the same positions before the apply runs.
 */
#include "filters/layer_filter_frame.h"

#include "Windows/FilterColorWindow.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"
#include "shell/text_of.h"

#include <QWidget>

namespace lumivex {

std::optional<LayerFilterTarget> layerFilterTarget(Lumivex& app, int targetLayer) {
    std::optional<FilterTarget> base = filterTarget(app, targetLayer);
    if (!base) return std::nullopt;

    LayerFilterTarget target;
    target.layer = static_cast<TargetLayer>(targetLayer);
    target.presence = base->presence;
    target.lists = base->lists;

    // With a preview canvas 500 wide and a document canvas 2000 wide the scales are 0.25 and 1: 20
    // per mille gives 10 and 40, and 8 pixels give 2 and 8, so both members keep the same
    // proportions.
    target.preview = {app.Editdisplay ? app.Editdisplay->canvasWidth() : 0.0, previewScale(app)};
    target.document = {app.MainSprite ? app.MainSprite->canvasWidth() : 0.0, 1};
    if (const std::optional<MemberWidths> own = ownMemberWidths(app, target.layer)) {
        target.preview = {own->preview, own->scale()};
        target.document = {own->document, 1};
    }
    if (target.layer == TargetLayer::Text) {
        // The style lists of the fields themselves; the containers' lists carry other kinds.
        target.lists = styleLists(app, TargetLayer::Text);
        // A zero width makes perMille() return 0 on the text layer, while pixels() still works
        // from the scales set above.
        target.preview.width = 0;
        target.document.width = 0;
    }
    return target;
}

bool layerTargetPresent(Lumivex& app, int targetLayer) {
    const std::optional<LayerFilterTarget> target = layerFilterTarget(app, targetLayer);
    return target && target->presence != nullptr;
}

bool refuseTargetChoice(Lumivex& app, int targetLayer, std::optional<std::string_view> text) {
    // An index outside the table, such as -1, uses entry 0 and is refused with "Select target".
    const std::size_t index =
        targetLayer >= 0 && targetLayer < kTargetLayerCount ? static_cast<std::size_t>(targetLayer) : 0;
    app.status_text->setText(textOf(text.value_or(kLayerFilterChoiceRefusals[index])), kAlertTone);
    return false;
}

rt::BevelType placementOn(TargetLayer layer, rt::BevelType panelPlacement) {
    switch (layer) {
    case TargetLayer::Photo:
    case TargetLayer::Texture:
    case TargetLayer::Import:
        return rt::BevelType::Inner;
    default:
        return panelPlacement;
    }
}

void setControlsEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        if (control) control->setEnabled(enabled);
}

bool applyOnBothMembers(Lumivex& app, int targetLayer, const MemberFilterBuilder& build) {
    const std::optional<LayerFilterTarget> target = layerFilterTarget(app, targetLayer);
    if (!target) return true;
    if (!target->lists.complete()) {
        app.status_text->setText(textOf(kLayerFilterApplyRefusals[static_cast<std::size_t>(targetLayer)]));
        return false;
    }
    // Both filters are built before applyToPair() runs, but in an order the language leaves open,
    // so a builder must not rely on being called for the preview first.
    applyToPair(target->lists, build(target->layer, target->preview), build(target->layer, target->document));
    return true;
}

void openLayerFilterColours(Lumivex& app, FilterColorWindow* window, const std::vector<rt::Swatch*>& swatches,
                            std::function<void(const rt::ModalResult&)> onClose) {
    const std::size_t count = std::min<std::size_t>(swatches.size(), FilterColorWindow::kMaxColours);
    for (std::size_t i = 0; i < count; ++i)
        window->colorValue[i] = swatches[i]->rgb();
    window->onClosed(std::move(onClose));
    window->setPlacement(rt::ModalWindow::Placement::TopLeft);
    // The banner's strip at the bottom stays uncovered.
    const double heightPercent = app.isAdsOpen ? 90 : 100;
    window->setSizePercent(100, heightPercent, heightPercent);
    window->initApp();
    window->open();
    window->raise();
}

void takeLayerFilterColours(const rt::ModalResult& answer, const std::vector<rt::Swatch*>& swatches,
                            const std::function<bool()>& apply) {
    if (!answer.commit) return;
    // The shorter list sets the count: two answers for three swatches leave the third swatch as it
    // was, and surplus answers are dropped.
    const std::size_t count =
        std::min<std::size_t>(swatches.size(), static_cast<std::size_t>(answer.payload.size()));
    for (std::size_t i = 0; i < count; ++i)
        swatches[i]->setRgb(answer.payload[static_cast<qsizetype>(i)].toUInt());
    apply();
}

} // namespace lumivex
