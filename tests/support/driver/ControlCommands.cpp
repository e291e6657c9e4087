/*
 * Turns script lines into user gestures on the app's touch controls and prints their state.
 * addGestureCommands() fills the table; a command checks its word count, finds the control by
 * name, performs the gesture and lets the layout settle, so the next line sees the new layout.
 * Unknown names and wrong kinds are thrown as CommandError, but a gesture that the control refuses
 * is not an error. The print commands only read, and write their line through Context.
 */
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ModalWindow.h"
#include "support/driver/AppHost.h"
#include "support/driver/Context.h"
#include "support/driver/Format.h"

namespace drive {

namespace {

QWidget* stageOf(Context& context) {
    return context.host->stage();
}

rt::ModalWindow* topWindow(Context& context) {
    return rt::ModalWindow::topmost(stageOf(context));
}

// The control by objectName: in the topmost window when `inWindow`; else in the open windows from the top
// down, then anywhere on the stage (two windows of one class hold controls of the same names).
rt::Control& control(Context& context, const std::string& name, bool inWindow = false) {
    const QString wanted = QString::fromStdString(name);
    if (inWindow) {
        // There is no search outside the window here: a name found only on the stage beneath is an
        // error.
        rt::ModalWindow* window = topWindow(context);
        if (!window) throw CommandError("no open window");
        if (rt::Control* found = rt::Control::find(window, wanted)) return *found;
        throw CommandError("unknown control " + name + " in the window");
    }
    const auto windows = rt::ModalWindow::openWindows(stageOf(context));
    // openWindows() lists the newest window last, so the walk runs backwards.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (rt::Control* found = rt::Control::find(*it, wanted)) return *found;
    rt::Control* found = rt::Control::find(stageOf(context), wanted);
    if (!found) throw CommandError("unknown control " + name);
    return *found;
}

// A gesture the control refuses (disabled, hidden, covered) does nothing, as on the device, and the
// script goes on; so the driver alone may ignore a gesture's result.
void tap(Context& context, const std::string& name, bool inWindow) {
    (void)control(context, name, inWindow).userTap();
    context.host->settle();
}

void select(Context& context, const std::string& name, const std::string& index, bool inWindow) {
    rt::Control& c = control(context, name, inWindow);
    const QString kind = c.kind();
    // The kind is checked before the index is read, so a wrong control is told first.
    if (kind != "list" && kind != "wheel") throw CommandError(name + " is not a list");
    (void)c.userSelect(toInt(index));
    context.host->settle();
}

void slide(Context& context, const std::string& name, const std::string& value, bool inWindow) {
    rt::Control& c = control(context, name, inWindow);
    if (c.kind() != "slider") throw CommandError(name + " is not a slider");
    (void)c.userSlideTo(toNumber(value));
    context.host->settle();
}

rt::Control& sliderControl(Context& context, const std::string& name, bool inWindow) {
    rt::Control& c = control(context, name, inWindow);
    if (c.kind() != "slider") throw CommandError(name + " is not a slider");
    return c;
}

// Leaves the slider held: it tells its values on the way but no end until release() is called. A
// slide, in contrast, tells its end within the one command.
void drag(Context& context, const std::string& name, const std::string& value, bool inWindow) {
    sliderControl(context, name, inWindow).userDragTo(toNumber(value));
    context.host->settle();
}

void release(Context& context, const std::string& name, bool inWindow) {
    sliderControl(context, name, inWindow).userRelease();
    context.host->settle();
}

// The first word is "window" itself, so "window slide NAME VALUE" has 4 words. A known verb with a
// wrong count falls through to the usage error, like an unknown one.
void windowCommand(Context& context, const Words& words) {
    if (words.size() == 3 && words[1] == "tap") return tap(context, words[2], true);
    if (words.size() == 4 && words[1] == "slide") return slide(context, words[2], words[3], true);
    if (words.size() == 4 && words[1] == "select") return select(context, words[2], words[3], true);
    if (words.size() == 4 && words[1] == "drag") return drag(context, words[2], words[3], true);
    if (words.size() == 3 && words[1] == "release") return release(context, words[2], true);
    if (words.size() == 3 && words[1] == "button") {
        rt::ModalWindow* window = topWindow(context);
        if (!window) throw CommandError("no open window");
        const auto buttons = window->buttons();
        const int n = toInt(words[2]);
        // N counts from 1, so 1 means buttons[0]. The check must come before the cast below, as N
        // = 0 would turn into a huge index.
        if (n < 1 || n > static_cast<int>(buttons.size()))
            throw CommandError("the window has no button " + words[2]);
        (void)buttons[static_cast<std::size_t>(n - 1)]->userTap();
        context.host->settle();
        return;
    }
    throw CommandError("usage: window tap NAME | window slide NAME VALUE | window drag NAME VALUE | "
                       "window release NAME | window button N");
}

// A list with nothing selected prints its name and kind=list, then enabled and visible, then
// index=-1. Index, checked, colour, text and open are optional in the state and are left out when
// unset. The slider's numbers are plain fields, so there the kind decides.
std::string controlText(const std::string& name, const rt::ControlState& s) {
    std::string text = name + " kind=" + s.kind.toStdString();
    if (s.kind == "slider")
        text += " value=" + number(s.value) + " min=" + number(s.minimum) + " max=" + number(s.maximum);
    text += " enabled=" + flag(s.enabled) + " visible=" + flag(s.visible);
    if (s.index) text += " index=" + std::to_string(*s.index);
    if (s.checked) text += " checked=" + flag(*s.checked);
    // Colour and text are printed for the kinds named here only, even if the state of another kind
    // holds them.
    if (s.kind == "swatch" && s.color) text += " color=" + rgbHex(s.color->rgb());
    if (s.text && (s.kind == "button" || s.kind == "label"))
        text += " text=" + quoteText(s.text->toStdString());
    if (s.open) text += " open=" + flag(*s.open);
    return text;
}

void printWindows(Context& context, const Words& words) {
    expectWords(words, 2, "print windows");
    const auto entry = [](const rt::ModalWindow* window) {
        return window->typeName().toStdString() + " " + quoteText(window->mainText().toStdString());
    };
    // Windows are printed oldest first, so the topmost comes last.
    context.print("windows " + bracketed(rt::ModalWindow::openWindows(stageOf(context)), entry, " "));
}

void printWindow(Context& context, const Words& words) {
    expectWords(words, 2, "print window");
    const rt::ModalWindow* window = topWindow(context);
    if (!window) {
        // No open window is an answer, not an error, so a script can show that a window has
        // closed.
        context.print("window none");
        return;
    }
    // The place is relative to the parent widget: a window of 80 by 40 percent centred on a 540 by
    // 960 stage prints x=54 y=288 w=432 h=384.
    const QRect g = window->geometry();
    std::string text = "window " + window->typeName().toStdString() + " x=" + std::to_string(g.x()) +
                       " y=" + std::to_string(g.y()) + " w=" + std::to_string(g.width()) +
                       " h=" + std::to_string(g.height());
    const auto label = [](const rt::Label* l) { return quoteText(l->text().toStdString()); };
    const auto button = [](const rt::Button* b) {
        return quoteText(b->text().toStdString()) + "=" + flag(b->isEnabled());
    };
    context.print(text + " labels=" + bracketed(window->labels(), label, ", ") +
                  " buttons=" + bracketed(window->buttons(), button, ", "));
}

void printIcon(Context& context, const Words& words) {
    expectWords(words, 3, "print icon NAME");
    rt::Control& c = control(context, words[2]);
    const auto* button = dynamic_cast<const rt::Button*>(&c);
    if (!button) throw CommandError(words[2] + " is not a button");
    const QPixmap icon = button->icon();
    // The source is printed even when the picture is null, so a button can show a source followed
    // by none; a picture of 48 by 48 pixels gives 48x48.
    const std::string shown =
        icon.isNull() ? "none" : std::to_string(icon.width()) + "x" + std::to_string(icon.height());
    context.print("icon " + words[2] + " " + quoteText(button->iconSource().toStdString()) + " " + shown);
}

} // namespace

// `print NAME` for any control; called by the query table when NAME is no other query.
bool printControl(Context& context, const std::string& name) {
    rt::Control* found = nullptr;
    try {
        // control() throws when the name is unknown; that is caught around the lookup alone, so
        // the caller gets false and can report the name in its own way.
        found = &control(context, name);
    } catch (const CommandError&) {
    }
    if (!found) {
        // The preview canvas's element is a widget of the display tree, not a touch control.
        rt::CanvasWidget* canvas = context.host->previewWidget();
        // The name must match the canvas's own objectName, so any other name gives false even
        // while a canvas exists.
        if (!canvas || name != canvas->objectName().toStdString()) return false;
        context.print(name + " kind=canvas enabled=" + flag(canvas->isEnabled()) +
                      " visible=" + flag(canvas->isVisible()));
        return true;
    }
    context.print(controlText(name, found->state()));
    return true;
}

// Commands without the "window" prefix pass false and search the open windows first, then the
// stage; those with it stay in the topmost window. An entry already in the table under the same
// key is replaced.
void addGestureCommands(CommandTable& table) {
    table["tap"] = [](Context& c, const Words& w) {
        expectWords(w, 2, "tap NAME");
        tap(c, w[1], false);
    };
    table["select"] = [](Context& c, const Words& w) {
        expectWords(w, 3, "select NAME INDEX");
        select(c, w[1], w[2], false);
    };
    table["slide"] = [](Context& c, const Words& w) {
        expectWords(w, 3, "slide NAME VALUE");
        slide(c, w[1], w[2], false);
    };
    table["drag"] = [](Context& c, const Words& w) {
        expectWords(w, 3, "drag NAME VALUE");
        drag(c, w[1], w[2], false);
    };
    table["release"] = [](Context& c, const Words& w) {
        expectWords(w, 2, "release NAME");
        release(c, w[1], false);
    };
    table["window"] = windowCommand;
    table["print windows"] = printWindows;
    table["print window"] = printWindow;
    table["print icon"] = printIcon;
}

} // namespace drive
