/*
 * Removes filters of one kind from the layers. FilterUndo picks a table of per-layer members by
 * kind and calls each with keepPanel false; the distort kind instead goes to the one layer chosen
 * in its panel. Those members only name their layer and pair and pass on to undoKindOn, which
 * edits both lists, sets the panel and the status text, and assigns the lists again. Panels also
 * call some members directly, with keepPanel true, to clear their own filter.
 */
#include "filters/FilterKind.h"
#include "filters/filter_targets.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

namespace {

using lumivex::FilterKind;
using lumivex::TargetLayer;

// Which pair of a layer an Undo edits: its members, or on the text layer the fields' style lists.
enum class UndoPair { Members, Styles };

void undoKindOn(Lumivex& app, TargetLayer layer, UndoPair which, int kind, bool keepPanel) {
    const lumivex::LayerLists pair =
        which == UndoPair::Styles ? lumivex::styleLists(app, layer) : lumivex::layerLists(app, layer);
    // A layer with an incomplete pair is skipped without a message, so FilterUndo can call every
    // member of a table whether or not its layer exists. The kind is checked before the cast below
    // makes it an enum value.
    if (!pair.complete() || !lumivex::isFilterKind(kind)) return;
    const auto k = static_cast<FilterKind>(kind);
    // The text containers carry no glow; the VFX layer loses only its first filter of the kind.
    const bool takesKind = k != FilterKind::Glow || layer != TargetLayer::Text || which == UndoPair::Styles;
    if (takesKind) {
        if (rt::PopUpPanel* panel = lumivex::panelOfKind(app, k)) panel->setOpen(keepPanel);
        for (rt::FilterList* list : {pair.previewList, pair.documentList}) {
            // With two blurs in its list the VFX layer keeps the second, while another layer would
            // lose both.
            if (layer == TargetLayer::VFX)
                lumivex::removeFirstOfKind(*list, k);
            else
                lumivex::removeKind(*list, k);
        }
    }
    app.status_text->setText(lumivex::kIdleStatus, lumivex::kNormalTone);
    // Changing the lists is not enough: the members are given them again, also when the kind was
    // not taken and the lists are unchanged.
    pair.preview->setFilters(*pair.previewList);
    pair.document->setFilters(*pair.documentList);
}

using Member = void (Lumivex::*)(int, bool);

// The members each Undo calls, in order; the style kinds reach the text fields, the others the containers.
constexpr Member kStyleKindMembers[] = {&Lumivex::FilterUndo_TextureBitmap,  &Lumivex::FilterUndo_PhotoBitmap,
                                        &Lumivex::FilterUndo_TextFieldStyle, &Lumivex::FilterUndo_VFX,
                                        &Lumivex::FilterUndo_Light,          &Lumivex::FilterUndo_Smoke,
                                        &Lumivex::FilterUndo_Import};
// Differs from the table above in one entry: the text is reached through FilterUndo_TextField, so
// its containers are edited and not its fields.
constexpr Member kListKindMembers[] = {&Lumivex::FilterUndo_TextureBitmap, &Lumivex::FilterUndo_PhotoBitmap,
                                       &Lumivex::FilterUndo_TextField,     &Lumivex::FilterUndo_VFX,
                                       &Lumivex::FilterUndo_Light,         &Lumivex::FilterUndo_Smoke,
                                       &Lumivex::FilterUndo_Import};
// Covers the three layers that the convolution panel can write to.
constexpr Member kConvolutionMembers[] = {&Lumivex::FilterUndo_TextureBitmap,
                                          &Lumivex::FilterUndo_PhotoBitmap, &Lumivex::FilterUndo_TextField};

// N comes from the array itself, so the tables of seven and of three members share this loop.
template <std::size_t N> void callEach(Lumivex& app, const Member (&members)[N], int kind) {
    for (Member member : members)
        (app.*member)(kind, false);
}

} // namespace

// Except for the distort kind, this clears the kind from all layers in the table, not just from
// the one selected in a panel. An unknown kind matches no case, changes nothing and still returns
// true.
bool Lumivex::FilterUndo(int kind) {
    switch (static_cast<FilterKind>(kind)) {
    case FilterKind::Blur:
    case FilterKind::ColorMatrix:
        callEach(*this, kListKindMembers, kind);
        break;
    case FilterKind::Convolution:
        callEach(*this, kConvolutionMembers, kind);
        break;
    case FilterKind::DisplacementMap: {
        // Only its chosen target: the photo, the texture or the text containers.
        const int target = DisplacementMap_ApplyList ? DisplacementMap_ApplyList->selectedIndex() : 0;
        // Without a chosen layer no member runs, so undoKindOn cannot close the panel and the
        // branch below does it directly.
        if (const lumivex::LayerUndo member = lumivex::pictureLayerUndo(target))
            (this->*member)(kind, false);
        else if (PopDisplacementMapFilter)
            PopDisplacementMapFilter->setOpen(false);
        break;
    }
    case FilterKind::Bevel:
    case FilterKind::DropShadow:
    case FilterKind::GradientGlow:
    case FilterKind::GradientBevel:
    case FilterKind::Glow:
        callEach(*this, kStyleKindMembers, kind);
        break;
    }
    return true;
}

void Lumivex::FilterUndo_TextureBitmap(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::Texture, UndoPair::Members, kind, keepPanel);
}

void Lumivex::FilterUndo_PhotoBitmap(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::Photo, UndoPair::Members, kind, keepPanel);
}

// Edits the text containers. With the glow kind the lists stay as they are and the panel is not
// touched, but the status text is still set.
void Lumivex::FilterUndo_TextField(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::Text, UndoPair::Members, kind, keepPanel);
}

// Edits the style lists of the text fields, where glow is removed like the other kinds.
void Lumivex::FilterUndo_TextFieldStyle(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::Text, UndoPair::Styles, kind, keepPanel);
}

void Lumivex::FilterUndo_VFX(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::VFX, UndoPair::Members, kind, keepPanel);
}

void Lumivex::FilterUndo_Light(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::Light, UndoPair::Members, kind, keepPanel);
}

void Lumivex::FilterUndo_Smoke(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::Smoke, UndoPair::Members, kind, keepPanel);
}

void Lumivex::FilterUndo_Import(int kind, bool keepPanel) {
    undoKindOn(*this, TargetLayer::Import, UndoPair::Members, kind, keepPanel);
}
