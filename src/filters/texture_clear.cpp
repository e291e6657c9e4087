#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

void Lumivex::TextureFilter_Clear(bool open) {
    // Each member leaves whichever parent holds it: its canvas or the text container.
    freeMember(TextureBitmap_Large);
    freeMember(TextureBitmap_Small);
    PopTextureFilter->setOpen(open);
    status_text->setText(lumivex::kIdleStatus);
}
