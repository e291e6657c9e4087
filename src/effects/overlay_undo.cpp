#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

namespace {

// The light, smoke and imported-photo Undo: the pair and the shared source picture go, the panel closes.
void undoOverlayLayer(Lumivex& app, std::shared_ptr<rt::Bitmap>& preview,
                      std::shared_ptr<rt::Bitmap>& document, rt::PopUpPanel* panel) {
    Lumivex::freeMember(preview);
    Lumivex::freeMember(document);
    app.overlayPictureMemo = {};
    if (app.temp_BitmapData) {
        app.temp_BitmapData->dispose();
        app.temp_BitmapData.reset();
    }
    panel->setOpen(false);
    app.status_text->setText(lumivex::kIdleStatus, lumivex::kNormalTone);
}

} // namespace

void Lumivex::PopLightUndo() {
    undoOverlayLayer(*this, Light_Bitmap_Small, Light_Bitmap_Large, PopLight);
}

void Lumivex::PopSmokeUndo() {
    undoOverlayLayer(*this, Smoke_Bitmap_Small, Smoke_Bitmap_Large, PopSmoke);
}

void Lumivex::ImportUndo() {
    // A picture still being decoded would bring the removed layer back once the panel opens again.
    if (Import_loader) {
        services.decoder->cancel(*Import_loader);
        Import_loader.reset();
    }
    undoOverlayLayer(*this, Import_Bitmap_Small, Import_Bitmap_Large, PopImport);
}
