#include "filters/filter_targets.h"

#include "shell/Lumivex.h"

#include <array>

namespace lumivex {

namespace {

using NodeOf = rt::DisplayObject* (*)(Lumivex&);

template <auto Member> rt::DisplayObject* nodeOf(Lumivex& app) {
    return (app.*Member).get();
}

struct TargetRow {
    NodeOf presence;
    NodeOf preview;
    NodeOf document;
    rt::FilterList Lumivex::*previewList;
    rt::FilterList Lumivex::*documentList;
};

// Indexed by `TargetLayer` - 1.
const std::array<TargetRow, 7> kTargets{{
    {nodeOf<&Lumivex::EditdisplayBitmap>, nodeOf<&Lumivex::EditdisplayBitmap>,
     nodeOf<&Lumivex::MainSpriteBitmap>, &Lumivex::EditdisplayBitmap_myFilters,
     &Lumivex::MainSpriteBitmap_myFilters},
    {nodeOf<&Lumivex::TextureBitmap_Small>, nodeOf<&Lumivex::TextureBitmap_Small>,
     nodeOf<&Lumivex::TextureBitmap_Large>, &Lumivex::TextureBitmap_Small_myFilters,
     &Lumivex::TextureBitmap_Large_myFilters},
    {nodeOf<&Lumivex::TextField_Small>, nodeOf<&Lumivex::TextField_SmallBitmap>,
     nodeOf<&Lumivex::TextField_LargeBitmap>, &Lumivex::TextField_Small_myFilters,
     &Lumivex::TextField_Large_myFilters},
    {nodeOf<&Lumivex::VFXInvert_Bitmap_Small>, nodeOf<&Lumivex::VFXInvert_Bitmap_Small>,
     nodeOf<&Lumivex::VFXInvert_Bitmap_Large>, &Lumivex::VFX_Small_myFilters, &Lumivex::VFX_Large_myFilters},
    {nodeOf<&Lumivex::Light_Bitmap_Small>, nodeOf<&Lumivex::Light_Bitmap_Small>,
     nodeOf<&Lumivex::Light_Bitmap_Large>, &Lumivex::Light_Small_myFilters, &Lumivex::Light_Large_myFilters},
    {nodeOf<&Lumivex::Smoke_Bitmap_Small>, nodeOf<&Lumivex::Smoke_Bitmap_Small>,
     nodeOf<&Lumivex::Smoke_Bitmap_Large>, &Lumivex::Smoke_Small_myFilters, &Lumivex::Smoke_Large_myFilters},
    {nodeOf<&Lumivex::Import_Bitmap_Small>, nodeOf<&Lumivex::Import_Bitmap_Small>,
     nodeOf<&Lumivex::Import_Bitmap_Large>, &Lumivex::Import_Small_myFilters,
     &Lumivex::Import_Large_myFilters},
}};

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
    if (targetLayer < 1 || targetLayer > static_cast<int>(kTargets.size())) return std::nullopt;
    const TargetRow& row = kTargets[static_cast<std::size_t>(targetLayer - 1)];
    return FilterTarget{
        row.presence(app),
        {row.preview(app), row.document(app), &(app.*row.previewList), &(app.*row.documentList)}};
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
