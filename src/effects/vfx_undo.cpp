#include "runtime/display/Container.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"

void Lumivex::PopVFXUndo() {
    freeMember(VFXInvert_Bitmap_Small);
    freeMember(VFXInvert_Bitmap_Large);
    if (ShapeArea) {
        if (rt::Container* parent = ShapeArea->parent()) parent->removeChild(ShapeArea.get());
        ShapeArea->graphics().clear();
        ShapeArea.reset();
    }
    PopVFX->setOpen(false);
    status_text->setText(QStringLiteral("Lumivex"));
}
