#include "filters/FilterKind.h"
#include "filters/filter_targets.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"

#include <array>

namespace {

using lumivex::FilterKind;

// Which kinds a member takes, and whether it removes only the first filter of the kind (the VFX layer).
struct UndoRule {
    bool takesGlow = true;
    bool firstOnly = false;
};

lumivex::LayerLists pairOf(rt::DisplayObject* preview, rt::DisplayObject* document,
                           rt::FilterList& previewList, rt::FilterList& documentList) {
    return {preview, document, &previewList, &documentList};
}

void undoKindOn(Lumivex& app, const lumivex::LayerLists& pair, int kind, bool keepPanel, UndoRule rule) {
    if (!pair.complete() || !lumivex::isFilterKind(kind)) return;
    const auto k = static_cast<FilterKind>(kind);
    if (k != FilterKind::Glow || rule.takesGlow) {
        if (rt::PopUpPanel* panel = lumivex::panelOfKind(app, k)) panel->setOpen(keepPanel);
        for (rt::FilterList* list : {pair.previewList, pair.documentList}) {
            if (rule.firstOnly)
                lumivex::removeFirstOfKind(*list, k);
            else
                lumivex::removeKind(*list, k);
        }
    }
    app.status_text->setText(QStringLiteral("Lumivex"), QColor(0x666666));
    pair.preview->setFilters(*pair.previewList);
    pair.document->setFilters(*pair.documentList);
}

using Member = void (Lumivex::*)(int, bool);

constexpr std::array<Member, 7> kContainerRow{
    &Lumivex::FilterUndo_TextureBitmap, &Lumivex::FilterUndo_PhotoBitmap, &Lumivex::FilterUndo_TextField,
    &Lumivex::FilterUndo_VFX,           &Lumivex::FilterUndo_Light,       &Lumivex::FilterUndo_Smoke,
    &Lumivex::FilterUndo_Import};
constexpr std::array<Member, 7> kStyleRow{
    &Lumivex::FilterUndo_TextureBitmap, &Lumivex::FilterUndo_PhotoBitmap, &Lumivex::FilterUndo_TextFieldStyle,
    &Lumivex::FilterUndo_VFX,           &Lumivex::FilterUndo_Light,       &Lumivex::FilterUndo_Smoke,
    &Lumivex::FilterUndo_Import};
constexpr std::array<Member, 3> kConvolutionRow{
    &Lumivex::FilterUndo_TextureBitmap, &Lumivex::FilterUndo_PhotoBitmap, &Lumivex::FilterUndo_TextField};
// The distort Undo reaches only its chosen target: 1 photo, 2 texture, 3 text containers.
constexpr std::array<Member, 3> kDistortTargets{
    &Lumivex::FilterUndo_PhotoBitmap, &Lumivex::FilterUndo_TextureBitmap, &Lumivex::FilterUndo_TextField};

} // namespace

bool Lumivex::FilterUndo(int kind) {
    auto callAll = [this, kind](const auto& members) {
        for (Member member : members)
            (this->*member)(kind, false);
    };
    switch (static_cast<FilterKind>(kind)) {
    case FilterKind::Blur:
    case FilterKind::ColorMatrix:
        callAll(kContainerRow);
        break;
    case FilterKind::Convolution:
        callAll(kConvolutionRow);
        break;
    case FilterKind::DisplacementMap: {
        const int target = DisplacementMap_ApplyList ? DisplacementMap_ApplyList->selectedIndex() : 0;
        if (target >= 1 && target <= static_cast<int>(kDistortTargets.size()))
            (this->*kDistortTargets[static_cast<std::size_t>(target - 1)])(kind, false);
        else if (PopDisplacementMapFilter)
            PopDisplacementMapFilter->setOpen(false);
        break;
    }
    case FilterKind::Bevel:
    case FilterKind::DropShadow:
    case FilterKind::GradientGlow:
    case FilterKind::GradientBevel:
    case FilterKind::Glow:
        callAll(kStyleRow);
        break;
    }
    return true;
}

void Lumivex::FilterUndo_TextureBitmap(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(TextureBitmap_Small.get(), TextureBitmap_Large.get(), TextureBitmap_Small_myFilters,
                      TextureBitmap_Large_myFilters),
               kind, keepPanel, {});
}

void Lumivex::FilterUndo_PhotoBitmap(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(EditdisplayBitmap.get(), MainSpriteBitmap.get(), EditdisplayBitmap_myFilters,
                      MainSpriteBitmap_myFilters),
               kind, keepPanel, {});
}

void Lumivex::FilterUndo_TextField(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(TextField_SmallBitmap.get(), TextField_LargeBitmap.get(), TextField_Small_myFilters,
                      TextField_Large_myFilters),
               kind, keepPanel, {false, false});
}

void Lumivex::FilterUndo_TextFieldStyle(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(TextField_Small.get(), TextField_Large.get(), TextField_Small_StyleFilters,
                      TextField_Large_StyleFilters),
               kind, keepPanel, {});
}

void Lumivex::FilterUndo_VFX(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(VFXInvert_Bitmap_Small.get(), VFXInvert_Bitmap_Large.get(), VFX_Small_myFilters,
                      VFX_Large_myFilters),
               kind, keepPanel, {true, true});
}

void Lumivex::FilterUndo_Light(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(Light_Bitmap_Small.get(), Light_Bitmap_Large.get(), Light_Small_myFilters,
                      Light_Large_myFilters),
               kind, keepPanel, {});
}

void Lumivex::FilterUndo_Smoke(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(Smoke_Bitmap_Small.get(), Smoke_Bitmap_Large.get(), Smoke_Small_myFilters,
                      Smoke_Large_myFilters),
               kind, keepPanel, {});
}

void Lumivex::FilterUndo_Import(int kind, bool keepPanel) {
    undoKindOn(*this,
               pairOf(Import_Bitmap_Small.get(), Import_Bitmap_Large.get(), Import_Small_myFilters,
                      Import_Large_myFilters),
               kind, keepPanel, {});
}
