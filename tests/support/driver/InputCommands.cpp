/*
 * Adds the commands that act as a finger on the preview or as keys on a keyboard. Each one checks
 * its words first, then finds its target and sends the event, and ends with settle() on the host
 * so the next script line starts after it. With no target to receive the input, touches and keys
 * do nothing and print no error.
 */
#include "runtime/display/CanvasWidget.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Control.h"
#include "support/driver/AppHost.h"
#include "support/driver/Context.h"

#include <map>

namespace drive {

namespace {

void canvasTouch(Context& context, const Words& words) {
    expectWords(words, 4, "canvas press|move|release X Y");
    static const std::map<std::string, rt::PointerPhase> phases{{"press", rt::PointerPhase::Down},
                                                                {"move", rt::PointerPhase::Move},
                                                                {"release", rt::PointerPhase::Up}};
    const auto phase = phases.find(words[1]);
    if (phase == phases.end()) throw CommandError("unknown touch " + words[1] + " (press, move or release)");
    // Parsed before the canvas is looked up, so a bad coordinate is an error even when there is
    // nothing to touch.
    const QPointF at(toNumber(words[2]), toNumber(words[3]));
    rt::CanvasWidget* canvas = context.host->previewWidget();
    // A finger can only touch a canvas the user sees.
    if (!canvas || !canvas->isVisible() || rt::isCoveredByModal(canvas)) return;
    canvas->pointerEvent(phase->second, at);
    context.host->settle();
}

// Names are matched exactly, so "ENTER" works and "enter" is an unknown key.
int keyCode(const std::string& name) {
    static const std::map<std::string, int> keys{{"ENTER", Qt::Key_Return},  {"RETURN", Qt::Key_Return},
                                                 {"BACK", Qt::Key_Back},     {"BACKSPACE", Qt::Key_Backspace},
                                                 {"DELETE", Qt::Key_Delete}, {"ESCAPE", Qt::Key_Escape},
                                                 {"TAB", Qt::Key_Tab},       {"SPACE", Qt::Key_Space},
                                                 {"LEFT", Qt::Key_Left},     {"RIGHT", Qt::Key_Right},
                                                 {"UP", Qt::Key_Up},         {"DOWN", Qt::Key_Down},
                                                 {"HOME", Qt::Key_Home},     {"END", Qt::Key_End},
                                                 {"MENU", Qt::Key_Menu}};
    if (const auto it = keys.find(name); it != keys.end()) return it->second;
    // Qt's codes for letters and digits equal their upper-case character codes, so "a" and "A"
    // both give 65, Qt::Key_A.
    if (name.size() == 1) return QChar(name[0]).toUpper().unicode();
    throw CommandError("unknown key " + name);
}

void typeText(Context& context, const Words& words) {
    expectWords(words, 2, "type \"TEXT\"");
    // Fetched once, so the whole text goes to this field even if a key handler moves the focus.
    const auto field = rt::TextField::focused();
    if (!field) return;
    // Goes by UTF-16 unit, so a character outside the basic plane arrives as two key presses.
    for (const QChar ch : QString::fromStdString(words[1])) {
        const int key = ch.toUpper().unicode();
        // The key code is upper-case while the text keeps its case: "a" sends 65 with "a". The
        // press comes before the release, as on a real keyboard.
        field->handleKeyPress(key, QString(ch));
        field->dispatchKeyUp({key, QString(ch)});
    }
    context.host->settle();
}

void keyUp(Context& context, const Words& words) {
    expectWords(words, 2, "key NAME");
    // Resolved before the focus check, so a misspelt name is reported even when no field has
    // focus.
    const int key = keyCode(words[1]);
    const auto field = rt::TextField::focused();
    if (!field) return;
    // A named key such as ENTER carries no text, and a single character carries itself.
    const QString text = words[1].size() == 1 ? QString::fromStdString(words[1]) : QString();
    field->handleKeyPress(key, text);
    field->dispatchKeyUp({key, text});
    context.host->settle();
}

} // namespace

void addInputCommands(CommandTable& table) {
    table["canvas"] = canvasTouch;
    table["type"] = typeText;
    table["key"] = keyUp;
    // Goes to the host rather than the focused field, so it works without focus.
    table["back"] = [](Context& c, const Words& w) {
        expectWords(w, 1, "back");
        (void)c.host->pressBack(); // a back key no one listens to does nothing
        c.host->settle();
    };
}

} // namespace drive
