/*
 * Builds the frame of each effect panel from the panel table and decides where the panels lie. A
 * frame has Done and Undo above a scroller with an empty body, and its widgets are written to the
 * Lumivex members that the row names. Handlers are connected here only for what the row describes
 * fully: an inline Done and the Undo of a filter kind. Placement is computed from the current
 * sizes whenever a panel is placed, so nothing has to be stored per stage size.
 */
#include "Skins/ActionButton.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "shell/Lumivex.h"
#include "shell/layout_sizes.h"
#include "shell/panel_table.h"
#include "shell/status_messages.h"
#include "shell/text_of.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// In pixels of the 540 × 960 stage; three times this is the least panel height.
constexpr int kPanelButtonHeight = 56;

} // namespace

void Lumivex::buildEffectPanels() {
    auto buttonSkin = std::make_shared<lumivex::ActionButton>(
        services.storage->installFolder(), services.metrics->dpi(), services.metrics->resolution());
    for (const lumivex::PanelRow& row : lumivex::panelTable()) {
        auto* panel = new rt::PopUpPanel(this);
        panel->setObjectName(lumivex::textOf(row.panelName));
        auto* column = new QVBoxLayout(panel);
        paddingSize.bind(panel, [column](int padding) {
            // Halving drops the fraction: a padding of 7 gives 3 above, below and between the
            // rows.
            column->setContentsMargins(padding, padding / 2, padding, padding / 2);
            column->setSpacing(padding / 2);
        });

        auto* buttons = new QHBoxLayout;
        auto makeButton = [&](std::string_view name, const QString& text) {
            auto* button = new rt::Button(text, panel);
            button->setObjectName(lumivex::textOf(name));
            button->setSkin(buttonSkin);
            // As low as a finger allows (the button's own height), so the strip keeps room for three
            // controls.
            buttons->addWidget(button);
            return button;
        };
        rt::Button* done = makeButton(row.doneName, "Done");
        rt::Button* undo = makeButton(row.undoName, "Undo");
        column->addLayout(buttons);

        auto* scroller = new rt::Scroller(panel);
        scroller->setObjectName(lumivex::textOf(row.scrollerName));
        auto* body = new QWidget;
        body->setObjectName(lumivex::textOf(row.panelName) + "_Body");
        auto* bodyLayout = new QVBoxLayout(body);
        SpinnerMaxSize.bind(body, [bodyLayout](int spinner) {
            const int margin = lumivex::layoutScaled(4, spinner);
            bodyLayout->setContentsMargins(margin, margin, margin, margin);
            // Rows close enough for three controls in the strip at 540 × 960.
            bodyLayout->setSpacing(lumivex::layoutScaled(4, spinner));
        });
        scroller->setContent(body);
        // The stretch gives the scroller the height left under the buttons.
        column->addWidget(scroller, 1);

        // The row holds pointers to members, so these lines fill the fields by which
        // CloseAllPop(), ScrollBarTop() and the list handler find the panel.
        this->*row.panel = panel;
        this->*row.scroller = scroller;
        this->*row.done = done;
        this->*row.undo = undo;

        // A Done of kind Operation gets no handler in this loop.
        if (row.doneKind == lumivex::DoneKind::Inline) {
            connect(done, &rt::Button::tapped, this, [this, panel] {
                panel->setOpen(false);
                status_text->setText(lumivex::kIdleStatus, lumivex::kNormalTone);
            });
        }
        // The kind is copied into the handler, since it runs long after the loop variable is gone.
        // Rows without a kind get no Undo handler here.
        if (const std::optional<lumivex::FilterKind> kind = row.kind)
            connect(undo, &rt::Button::tapped, this, [this, kind] { FilterUndo(static_cast<int>(*kind)); });
        panel->setPlacement([this](const QSize& stage) {
            // Over the effects list, leaving the banner's room free at the bottom.
            const int bottom = stage.height() - AdsHeight.get();
            // With a stage height of 960, AdsHeight 96 and PopHeight 300, bottom is 864 and top is
            // 564, as 300 exceeds the least height of 168. If the visible list starts at 550, top
            // moves up to 550 and the panel becomes 314 high, so no strip of the list shows above
            // it.
            int top = bottom - std::max(PopHeight.get(),
                                        lumivex::layoutScaled(kPanelButtonHeight * 3, SpinnerMaxSize.get()));
            if (EffectsList && EffectsList->isVisible())
                top = std::min(top, EffectsList->mapTo(this, QPoint(0, 0)).y());
            return QRect(0, top, stage.width(), bottom - top);
        });
    }
    // The value is ignored because each placement reads PopHeight itself.
    PopHeight.bind(this, [this](int) { placePanels(); });
}

// Skips frames and pop-ups that are still null, so it can run before the whole view is built.
void Lumivex::placePanels() {
    for (const PanelFrame& frame : effectPanels()) {
        if (frame.panel) frame.panel->place();
    }
    if (PopOpenPhoto) PopOpenPhoto->place();
    if (PopSavePhoto) PopSavePhoto->place();
}
