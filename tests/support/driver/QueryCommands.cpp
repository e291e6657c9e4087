/*
 * Answers script queries about the running application, printing one line for each.
 * addQueryCommands files the handlers under the one or two words that start a query; a handler
 * checks the word count, finds an object, value, filter list or control by name and prints through
 * the context. Members are read through the getters of fieldTables() at the moment of the query,
 * so nothing is kept between commands. A malformed query or an unknown name throws CommandError,
 * while the field, chain, children, text and filter-list queries print `null` for an empty member.
 * `print pixel` and `render` first draw a canvas into a new buffer.
 */
#include "Windows/FilterColorWindow.h"
#include "Windows/FontColor.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Container.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/Style.h"
#include "support/driver/AppHost.h"
#include "support/driver/Context.h"
#include "support/driver/FieldTables.h"
#include "support/driver/FilterText.h"
#include "support/driver/Format.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace drive {

// Defined outside this source; a false result means that no control was found, which printAny
// turns into an error.
bool printControl(Context& context, const std::string& name);

namespace {

Lumivex& app(Context& context) {
    return context.host->app();
}

// The getter `name` of a field table; an unknown name fails as an unknown `what`.
template <typename Table> const auto& getter(const Table& table, const std::string& name, const char* what) {
    // The result refers into the table, so callers invoke it within the same expression and do not
    // store it.
    const auto it = table.find(name);
    if (it == table.end()) throw CommandError("unknown " + std::string(what) + " " + name);
    return it->second;
}

// A null result means that the field exists but holds nothing now; an unknown name throws instead.
std::shared_ptr<rt::DisplayObject> node(Context& context, const std::string& name) {
    return getter(fieldTables().nodes, name, "field")(app(context));
}

// The field that holds `target`, `?` when none does.
std::string fieldNameOf(Context& context, const rt::DisplayObject* target) {
    // The first match in table order wins when two fields hold the same object. A null target
    // would match the first empty field, so printField tests for a missing parent before it asks.
    for (const auto& [name, get] : fieldTables().nodes)
        if (get(app(context)).get() == target) return name;
    return "?";
}

void printField(Context& context, const Words& words) {
    expectWords(words, 3, "print field NAME");
    const auto n = node(context, words[2]);
    if (!n) {
        context.print("field " + words[2] + " null");
        return;
    }
    std::string size;
    // A canvas reports its drawing surface in whole pixels; other objects report their display
    // width and height.
    if (const auto* canvas = dynamic_cast<const rt::Canvas*>(n.get()))
        size = std::to_string(canvas->canvasWidth()) + "x" + std::to_string(canvas->canvasHeight());
    else
        size = number(n->width()) + "x" + number(n->height());
    // `none` means detached, while `?` means that the parent exists but no field holds it.
    const std::string parent = n->parent() ? fieldNameOf(context, n->parent()) : "none";
    context.print("field " + words[2] + " " + size + " x=" + number(n->x()) + " y=" + number(n->y()) +
                  " rotation=" + number(n->rotation()) + " alpha=" + number(n->alpha()) +
                  " blend=" + std::string(rt::blendModeName(n->blendMode())) + " parent=" + parent);
}

// The working colour MainColor_A.._D of the open colour window on top, if `name` is one.
std::optional<unsigned> colourWindowColour(Context& context, const std::string& name) {
    static const std::string prefix = "MainColor_";
    // Exactly one character may follow the prefix, so `MainColor_AB` is left to the scalar table.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    // `C` gives 2 and `1` gives -16, so the range tests below also turn away characters before
    // `A`.
    const int index = name.back() - 'A';
    const rt::ModalWindow* window = rt::ModalWindow::topmost(context.host->stage());
    // This window has a single colour, so only `MainColor_A` matches. With no window open both
    // casts give null and the function returns nothing.
    if (const auto* font = dynamic_cast<const FontColor*>(window); font && index == 0)
        return font->MainColor_A;
    // With two colours, indexes 0 and 1 are read and `MainColor_C` falls through to the scalar
    // table.
    if (const auto* filter = dynamic_cast<const FilterColorWindow*>(window);
        filter && index >= 0 && index < filter->colourCount())
        return filter->MainColor[static_cast<std::size_t>(index)];
    return std::nullopt;
}

void printState(Context& context, const Words& words) {
    expectWords(words, 3, "print state NAME");
    // The open window comes first, so its working colour hides a scalar of the same name until the
    // window is no longer on top.
    if (const auto colour = colourWindowColour(context, words[2])) {
        context.print("state " + words[2] + " " + rgbHex(*colour));
        return;
    }
    context.print("state " + words[2] + " " + getter(fieldTables().scalars, words[2], "field")(app(context)));
}

void printFilters(Context& context, const Words& words) {
    expectWords(words, 3, "print filters LIST");
    // The getter gives a plain pointer, which is null while the application has no such list.
    const rt::FilterList* list = getter(fieldTables().lists, words[2], "filter list")(app(context));
    context.print("filters " + words[2] + " " + (list ? filterListText(*list) : std::string("null")));
}

void printChain(Context& context, const Words& words) {
    expectWords(words, 3, "print chain NAME");
    const auto n = node(context, words[2]);
    context.print("chain " + words[2] + " " + (n ? filterListText(n->filters()) : std::string("null")));
}

void printChildren(Context& context, const Words& words) {
    expectWords(words, 3, "print children NAME");
    const auto n = node(context, words[2]);
    const auto* container = dynamic_cast<const rt::Container*>(n.get());
    // The cast gives null both for an empty field and for an object of another type; testing the
    // object first keeps `null` apart from the error.
    if (!n) {
        context.print("children " + words[2] + " null");
        return;
    }
    if (!container) throw CommandError(words[2] + " has no children");
    // A child that no field holds still takes its place in the list, as `?`, so order and count
    // stay visible.
    const auto name = [&](const auto& child) { return fieldNameOf(context, child.get()); };
    context.print("children " + words[2] + " " + bracketed(container->children(), name, " "));
}

void printText(Context& context, const Words& words) {
    expectWords(words, 3, "print text NAME");
    const auto n = node(context, words[2]);
    if (!n) {
        context.print("text " + words[2] + " null");
        return;
    }
    const auto* field = dynamic_cast<const rt::TextField*>(n.get());
    if (!field) throw CommandError(words[2] + " is not a text field");
    const rt::TextFormat& f = field->textFormat();
    context.print("text " + words[2] + " " + quoteText(field->text().toStdString()) +
                  " family=" + quoteText(f.family.toStdString()) + " size=" + number(f.size) +
                  " color=" + rgbHex(f.color) + " spacing=" + number(f.letterSpacing) +
                  " bold=" + flag(f.bold) + " italic=" + flag(f.italic) + " underline=" + flag(f.underline) +
                  " input=" + flag(field->isInput()));
}

// `name` is the usage text and `label` the name of the control on the stage. A missing control and
// one that is not a label fail alike.
void printLabel(Context& context, const Words& words, const char* name, const char* label) {
    expectWords(words, 2, name);
    auto* found = dynamic_cast<rt::Label*>(rt::Control::find(context.host->stage(), label));
    if (!found) throw CommandError(std::string("unknown control ") + label);
    context.print(std::string(words[1]) + " " + quoteText(found->text().toStdString()) + " " +
                  rgbHex(found->color().rgb()));
}

// The canvas drawn as the renderer draws it, from transparent pixels.
rt::PixelBuffer::Ptr drawCanvas(Context& context, const std::string& which) {
    // Checked first because the choice below treats whatever is not `preview` as the document.
    if (which != "preview" && which != "document") throw CommandError("unknown canvas " + which);
    const auto n = node(context, which == "preview" ? "Editdisplay" : "MainSprite");
    const auto* canvas = dynamic_cast<const rt::Canvas*>(n.get());
    if (!canvas) throw CommandError("no " + which + " canvas");
    // The whole canvas is drawn anew for each call, even for one pixel, so the result shows the
    // state at this command.
    auto buffer = rt::PixelBuffer::create(canvas->canvasWidth(), canvas->canvasHeight());
    rt::renderToBuffer(*canvas, *buffer);
    return buffer;
}

void printPixel(Context& context, const Words& words) {
    expectWords(words, 5, "print pixel preview|document X Y");
    const auto buffer = drawCanvas(context, words[2]);
    const int x = toInt(words[3]);
    const int y = toInt(words[4]);
    // Tested before the read: on a canvas 540 wide, x may be 0 to 539.
    if (!buffer->rect().contains(x, y)) throw CommandError("pixel outside the canvas");
    context.print("pixel " + argbHex(buffer->getPixel32(x, y)));
}

void render(Context& context, const Words& words) {
    expectWords(words, 3, "render preview|document PATH");
    const auto buffer = drawCanvas(context, words[1]);
    const QString path = QFileInfo(QString::fromStdString(words[2])).absoluteFilePath();
    // Saving an image does not create folders, so the target's folder is made first. A relative
    // path counts from the working directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!buffer->toImage().save(path, "PNG")) throw CommandError("cannot write " + words[2]);
    context.print("rendered " + std::to_string(buffer->width()) + "x" + std::to_string(buffer->height()));
}

// `print NAME` for a control; every named query is found before this.
void printAny(Context& context, const Words& words) {
    // `print foo bar` fails as unknown query `foo`; a bare `print` has no second word to name.
    if (words.size() != 2) throw CommandError("unknown query " + (words.size() > 1 ? words[1] : ""));
    if (!printControl(context, words[1])) throw CommandError("unknown control " + words[1]);
}

} // namespace

// Assignment replaces a handler already filed under the same key, so the last registration wins.
void addQueryCommands(CommandTable& table) {
    table["print"] = printAny;
    table["print field"] = printField;
    table["print state"] = printState;
    table["print filters"] = printFilters;
    table["print chain"] = printChain;
    table["print children"] = printChildren;
    table["print text"] = printText;
    table["print pixel"] = printPixel;
    table["render"] = render;
    table["print status"] = [](Context& c, const Words& w) {
        printLabel(c, w, "print status", "status_text");
    };
    table["print save_status"] = [](Context& c, const Words& w) {
        printLabel(c, w, "print save_status", "save_status_text");
    };
    table["print fontsize"] = [](Context& c, const Words& w) {
        expectWords(w, 2, "print fontsize");
        c.print("fontsize " + std::to_string(rt::globalFontSize()));
    };
}

} // namespace drive
