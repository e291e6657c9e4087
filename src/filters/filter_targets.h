#pragma once

#include "filters/FilterKind.h"
#include "filters/layer_table.h"

class Lumivex;

namespace rt {
class PopUpPanel;
}

namespace lumivex {

// A filter panel target (`TargetLayer` 1 to 7): the node the target choice tests, and the pair its
// apply edits (for the text layer, the containers).
struct FilterTarget {
    rt::DisplayObject* presence = nullptr;
    LayerLists lists;
};

// Nothing for 0 or an index outside 1..7.
std::optional<FilterTarget> filterTarget(Lumivex& app, int targetLayer);

// The per-layer Undo member of the photo, the texture or the text containers (`TargetLayer` 1, 2, 3),
// which the distort, convolution and colour panels call at their entry 0 and the distort Undo on its
// target; null for any other index.
using LayerUndo = void (Lumivex::*)(int kind, bool keepPanel);
LayerUndo pictureLayerUndo(int targetLayer);

// The panel of a filter kind (1 bevel ... 9 stroke).
rt::PopUpPanel* panelOfKind(Lumivex& app, FilterKind kind);

// Replaces the filter's kind in both lists of a complete pair (preview first) and assigns both.
void applyToPair(const LayerLists& pair, rt::Filter previewFilter, rt::Filter documentFilter);

} // namespace lumivex
