/*
 * Opens message windows and shows each numbered hint once, with a marker file as the record that
 * it was shown. The marker is written before the window opens, so a true result from HelpMesg
 * means both that the message is up and that the hint is used up.
 */
#include "Windows/MsgBox.h"
#include "shell/Lumivex.h"

#include <array>

namespace {

struct Hint {
    const char* marker;
    const char* text;
};

// A macro and not a constant, because only adjacent literals are joined by the compiler; each hint
// stays a single const char*.
#define LUMIVEX_MORE_EFFECTS                                                                                 \
    "Now you can return to add more effects [ Bevel , Blur , Colors , Shadow , Stroke , Glow ,  Gradient  ]"

// By HintId, from 1.
constexpr std::array<Hint, 5> kHints{{
    {"vfx_help", "VFX Layer has been saved successfully.\r\n" LUMIVEX_MORE_EFFECTS " for VFX Layer"},
    {"Light_help", "Light Layer has been saved successfully.\r\n" LUMIVEX_MORE_EFFECTS " for Light Layer"},
    {"Smoke_help", "Smoke Layer has been saved successfully.\r\n" LUMIVEX_MORE_EFFECTS " for Smoke Layer"},
    {"import_help", "Imported Photo has been saved successfully.\r\n" LUMIVEX_MORE_EFFECTS},
    {"hdr_help", "Recommend that [ HDR Effects ] be the last step before saving photo."},
}};

#undef LUMIVEX_MORE_EFFECTS

} // namespace

void Lumivex::MsgBox_Open(const QString& text) {
    auto* window = new MsgBox(this, *services.frames);
    window->message(text);
    window->setSizePercent(80, 40, 40);
    window->setPlacement(rt::ModalWindow::Placement::Centred);
    window->open();
    window->raise();
}

bool Lumivex::HelpMesg(int hintId) {
    // Ids start at 1, so 4 reads kHints[3], the import hint, while 0 and 6 are refused. False also
    // covers a hint already shown, so it tells the caller only that no message was opened.
    if (hintId < 1 || hintId > static_cast<int>(kHints.size())) return false;
    const Hint& hint = kHints[hintId - 1];
    if (markerFileExists(hint.marker)) return false;
    // Without its marker a hint would show again at every Done, so an unwritable marker shows nothing.
    if (!writeMarkerFile(hint.marker)) return false;
    MsgBox_Open(QString::fromUtf8(hint.text));
    return true;
}
