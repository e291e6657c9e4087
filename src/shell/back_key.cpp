/*
 * Offers the back key to an open chooser first and otherwise treats it as a request to exit, which
 * an open effect panel holds back with a message.
 */
#include "runtime/ui/ListChooser.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"

bool Lumivex::anyEffectPanelOpen() const {
    for (const PanelFrame& frame : effectPanels()) {
        if (frame.panel && frame.panel->isOpen()) return true;
    }
    return false;
}

void Lumivex::myExiting() {
    if (anyEffectPanelOpen()) {
        MsgBox_Open("tap on Done or Undo to save effects");
        return;
    }
    ExitWin_Open();
}

void Lumivex::backKeyPressed() {
    if (rt::ListChooser::dismissOver(this)) return;
    myExiting();
}
