#include "filters/filter_targets.h"

#include "shell/Lumivex.h"

#include <array>

namespace lumivex {

namespace {

// Indexed by `FilterKind` - 1.
const std::array<rt::PopUpPanel * Lumivex::*, 9> kKindPanels{{
    &Lumivex::PopBevelFilter,
    &Lumivex::PopBlurFilter,
    &Lumivex::PopColorMatrixFilter,
    &Lumivex::PopConvolutionFilter,
    &Lumivex::PopDropShadowFilter,
    &Lumivex::PopGlowFilter,
    &Lumivex::PopGradientBevelFilter,
    &Lumivex::PopDisplacementMapFilter,
    &Lumivex::GlowEasyFilter,
}};

} // namespace

std::optional<FilterTarget> filterTarget(Lumivex& app, int targetLayer) {
    if (targetLayer < 1 || targetLayer >= kTargetLayerCount) return std::nullopt;
    const LayerRow& row = layerRow(static_cast<TargetLayer>(targetLayer));
    // The text layer is present once its preview field is; its containers carry the lists.
    const MemberPair& present = row.fields ? *row.fields : *row.members;
    return FilterTarget{present.preview.get(app).get(), listsOf(app, *row.members)};
}

rt::PopUpPanel* panelOfKind(Lumivex& app, FilterKind kind) {
    return app.*kKindPanels[static_cast<std::size_t>(static_cast<int>(kind) - 1)];
}

void applyToPair(const LayerLists& pair, rt::Filter previewFilter, rt::Filter documentFilter) {
    replaceByKind(*pair.previewList, std::move(previewFilter));
    pair.preview->setFilters(*pair.previewList);
    replaceByKind(*pair.documentList, std::move(documentFilter));
    pair.document->setFilters(*pair.documentList);
}

} // namespace lumivex
