/*
 * Cancels the effects panel: PopVFXUndo frees both effect bitmaps, takes down the guide shape,
 * closes the panel and restores the idle status. A guide that is already gone is skipped.
 */
#include "runtime/display/Container.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

void Lumivex::removeShapeArea() {
    if (!ShapeArea) return;
    if (rt::Container* parent = ShapeArea->parent()) parent->removeChild(ShapeArea.get());
    ShapeArea->graphics().clear();
    ShapeArea.reset();
}

void Lumivex::PopVFXUndo() {
    freeMember(VFXInvert_Bitmap_Small);
    freeMember(VFXInvert_Bitmap_Large);
    removeShapeArea();
    PopVFX->setOpen(false);
    status_text->setText(lumivex::kIdleStatus);
}
