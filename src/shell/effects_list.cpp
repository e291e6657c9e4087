/*
 * Turns a choice in the effects list into its action: a row of the panel table opens a panel, and
 * four fixed entries merge, share, open the store or show the about pop-up. The selection is
 * cleared afterwards, so the list works as a menu. The scroller reset and the closing of panels
 * walk the same panel table, so a new row there is covered by both.
 */
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "shell/Lumivex.h"
#include "shell/build_settings.h"
#include "shell/panel_table.h"
#include "shell/status_messages.h"
#include "shell/text_of.h"

namespace {

using lumivex::kNormalTone;

// The entries that open no panel.
constexpr int kMergeEntry = 15;
constexpr int kShareEntry = 17;
constexpr int kStoreEntry = 18;
constexpr int kAboutEntry = 19;
// Has to equal the number of rows in the list that main_view.cpp fills, as a higher index is
// ignored.
constexpr int kEntryCount = 20;

} // namespace

void Lumivex::Main_EffectsListChange() {
    const int entry = EffectsList->selectedIndex();
    // Also ends the call if clearing the selection to -1 below reports a change of its own.
    if (entry < 0 || entry >= kEntryCount) return;
    if (!MainSpriteBitmap) {
        status_text->setText(QStringLiteral("Tap on Open to import the photo"), lumivex::kAlertTone);
        EffectsList->setSelectedIndex(-1);
        return;
    }
    status_text->setColor(kNormalTone);

    // The table is asked first, so a panel row with the number of a fixed entry would hide that
    // entry's action.
    if (const lumivex::PanelRow* row = lumivex::panelAtEntry(entry)) {
        rt::PopUpPanel* panel = this->*row->panel;
        if (panel->isOpen()) return; // the entry stays selected and no scroller moves
        panel->setOpen(true);
        if (row->open)
            (this->*row->open)();
        else
            status_text->setText(lumivex::textOf(row->title));
    } else if (entry == kMergeEntry) {
        DuplicateLayer();
    } else if (entry == kShareEntry) {
        services.share->share(QStringLiteral("#Lumivex is a powerful photo editor app to try! ") +
                                  lumivex::buildSettings().webAddress + QStringLiteral(" "),
                              QStringLiteral("Lumivex"), QStringLiteral("Share:"));
    } else if (entry == kStoreEntry) {
        services.storeLinks->open(QStringLiteral("market://details?id=") +
                                  lumivex::buildSettings().companionStoreId);
    } else if (entry == kAboutEntry) {
        PopAboutOpen();
    }

    EffectsList->setSelectedIndex(-1);
    ScrollBarTop();
}

void Lumivex::ScrollBarTop() {
    for (const lumivex::PanelRow& row : lumivex::panelTable()) {
        // Panel fields are null until buildEffectPanels() has filled them.
        if (rt::Scroller* scroller = this->*row.scroller) scroller->scrollToTop();
    }
}

void Lumivex::CloseAllPop() {
    for (const lumivex::PanelRow& row : lumivex::panelTable()) {
        if (rt::PopUpPanel* panel = this->*row.panel) panel->setOpen(false);
    }
}
