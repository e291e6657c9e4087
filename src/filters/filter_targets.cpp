/*
 * Maps a panel's layer index to what the panels need: the node that proves the layer is there, its
 * preview and document lists, and its Undo member. applyToPair then writes a finished filter to
 * both sides.
 */
#include "filters/filter_targets.h"

#include "shell/Lumivex.h"
#include "shell/panel_table.h"

namespace lumivex {

LayerUndo pictureLayerUndo(int targetLayer) {
    switch (static_cast<TargetLayer>(targetLayer)) {
    case TargetLayer::Photo:
        return &Lumivex::FilterUndo_PhotoBitmap;
    case TargetLayer::Texture:
        return &Lumivex::FilterUndo_TextureBitmap;
    case TargetLayer::Text:
        return &Lumivex::FilterUndo_TextField;
    default:
        return nullptr;
    }
}

std::optional<FilterTarget> filterTarget(Lumivex& app, int targetLayer) {
    if (targetLayer < 1 || targetLayer >= kTargetLayerCount) return std::nullopt;
    const LayerRow& row = layerRow(static_cast<TargetLayer>(targetLayer));
    // The text layer is present once its preview field is; its containers carry the lists.
    const MemberPair& present = row.fields ? *row.fields : *row.members;
    // On the text layer presence and lists come from different members, so one being there does
    // not prove the other.
    return FilterTarget{present.preview.get(app).get(), listsOf(app, *row.members)};
}

rt::PopUpPanel* panelOfKind(Lumivex& app, FilterKind kind) {
    const PanelRow* row = panelOfKind(kind);
    return row ? app.*row->panel : nullptr;
}

void applyToPair(const LayerLists& pair, rt::Filter previewFilter, rt::Filter documentFilter) {
    // The pointers are used unchecked, so callers test complete() first.
    replaceByKind(*pair.previewList, std::move(previewFilter));
    pair.preview->setFilters(*pair.previewList);
    replaceByKind(*pair.documentList, std::move(documentFilter));
    pair.document->setFilters(*pair.documentList);
}

} // namespace lumivex
