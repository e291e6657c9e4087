#pragma once

// Adding an effect panel: its frame fields in Lumivex.h, its build and opening members in its own files,
// and one row in kPanels (panel_table.cpp).

#include "filters/FilterKind.h"

#include <array>
#include <optional>
#include <string_view>

class Lumivex;

namespace rt {
class Button;
class PopUpPanel;
class Scroller;
} // namespace rt

namespace lumivex {

// What a panel's Done does: its own operation, or hide the panel and show the idle status.
enum class DoneKind { Operation, Inline };

struct PanelRow {
    // The frame: the panel, its scroller and its two buttons, with their object names.
    std::string_view panelName;
    std::string_view scrollerName;
    std::string_view doneName;
    std::string_view undoName;
    rt::PopUpPanel* Lumivex::*panel;
    rt::Scroller* Lumivex::*scroller;
    rt::Button* Lumivex::*done;
    rt::Button* Lumivex::*undo;
    DoneKind doneKind;
    int entry;                      // its row in the effects list
    std::optional<FilterKind> kind; // a filter panel: the kind its Undo removes
    void (Lumivex::*build)();       // builds its controls; null while it has none
    void (Lumivex::*open)();        // its opening state, title included; null: the title alone
    std::string_view title;         // the status text of a panel without an opening of its own
};

inline constexpr int kEffectPanelCount = 16;

// In effects-list order, the HDR panel last.
const std::array<PanelRow, kEffectPanelCount>& panelTable();
// The panel opened by an effects-list entry, or null.
const PanelRow* panelAtEntry(int entry);
// The panel of a filter kind, or null.
const PanelRow* panelOfKind(FilterKind kind);

} // namespace lumivex
