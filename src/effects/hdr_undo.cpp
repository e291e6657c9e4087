/*
 * Undoes the HDR look by freeing its four members, which alone carry it, then closes the panel.
 */
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

void Lumivex::PopHDRUndo() {
    for (std::shared_ptr<rt::Bitmap>* member :
         {&hdr_Bitmap_Small, &hdr_Bitmap_Large, &hdrInvert_Bitmap_Small, &hdrInvert_Bitmap_Large})
        freeMember(*member);
    PopHDR->setOpen(false);
    status_text->setText(lumivex::kIdleStatus, lumivex::kNormalTone);
}
