#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/Label.h"
#include "shell/Lumivex.h"
#include "shell/document_checkpoint.h"
#include "shell/status_messages.h"

#include <new>

void Lumivex::guardAction(const std::function<void()>& action) {
    lumivex::DocumentCheckpoint checkpoint(*this);
    try {
        action();
        // The frame the action changed is drawn within it, so a filter that cannot be drawn fails it too.
        if (EditdisplayView) EditdisplayView->renderIfChanged();
    } catch (const std::bad_alloc&) {
        checkpoint.restore();
        status_text->setText(lumivex::kNotEnoughMemory, lumivex::kAlertTone);
        try {
            if (EditdisplayView) EditdisplayView->renderIfChanged();
        } catch (const std::bad_alloc&) {
            // The last frame stays on screen until memory comes back.
        }
    }
}
