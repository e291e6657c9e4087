/*
 * Lets the user try interface font sizes and then keep or drop the choice. A selection in the list
 * goes through myChangedHandler straight to the global font size, so the preview is the real
 * setting. Yes_Fun applies the selected size again and passes it to the store, while FontUndo
 * writes back the size that initApp saved in GlobalFontSize. Both then close the window.
 */
#include "Windows/About.h"

#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// Sizes of 9 or less would leave the interface unreadable.
constexpr int kSmallestSize = 10;

// Every size here must be at least kSmallestSize, or choosing it would have no effect.
const std::vector<int> kOfferedSizes{12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36, 40, 44, 48};

std::vector<rt::ListItem> fontSizeItems() {
    std::vector<rt::ListItem> items;
    // The number travels as the item's data, so selectedSize need not parse the caption.
    for (int size : kOfferedSizes)
        items.push_back({QStringLiteral("Font size %1").arg(size), QIcon(), size});
    return items;
}

} // namespace

About::About(QWidget* stage, FontSizeStore store) : rt::ModalWindow(stage), store_(std::move(store)) {
    setTypeName(QStringLiteral("About"));
    setObjectName(QStringLiteral("About"));
    setBackground(QColor(0xF9F9F9));

    auto* title = new rt::Label(QStringLiteral("Lumivex Pro"), this);
    title->setObjectName(QStringLiteral("About_Title"));
    title->setAlignment(Qt::AlignCenter);
    setMainLabel(title);

    auto* text = new rt::Label(QStringLiteral("A photo editor: open a photo, build it up with layers, "
                                              "textures and filters, and save it as a JPEG."),
                               this);
    text->setObjectName(QStringLiteral("About_Text"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);

    auto* prompt = new rt::Label(QStringLiteral("Interface font size"), this);
    prompt->setObjectName(QStringLiteral("About_FontPrompt"));

    FontsizeList = new rt::List(this);
    FontsizeList->setCompact(false);
    FontsizeList->setObjectName(QStringLiteral("FontsizeList"));
    FontsizeList->setItems(fontSizeItems());
    // Connected after the list is filled, so filling it cannot change the font size.
    connect(FontsizeList, &rt::List::changed, this, [this] { myChangedHandler(); });

    auto* undo = new rt::Button(QStringLiteral("Undo"), this);
    undo->setObjectName(QStringLiteral("About_Undo"));
    auto* ok = new rt::Button(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("About_OK"));
    connect(undo, &rt::Button::tapped, this, [this] { FontUndo(); });
    connect(ok, &rt::Button::tapped, this, [this] { Yes_Fun(); });

    // Both sizes follow the stage with a lower limit: a height of 1400 gives a spacing of 14 and
    // rows of 100, while 700 gives 7 and 50, raised to 8 and 64.
    const int spacing = stage ? std::max(8, stage->height() / 100) : 8;
    const int rowHeight = stage ? std::max(64, stage->height() / 14) : 64;
    FontsizeList->setRowHeight(rowHeight);
    undo->setMinimumHeight(rowHeight);
    ok->setMinimumHeight(rowHeight);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(spacing);
    column->setContentsMargins(spacing * 2, spacing * 2, spacing * 2, spacing * 2);
    column->addWidget(title);
    column->addWidget(text);
    column->addWidget(prompt);
    // The stretch gives the list the spare height.
    column->addWidget(FontsizeList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing);
    buttons->addWidget(undo);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    // Saves the current size before the user can select another.
    initApp();
}

std::optional<int> About::selectedSize() const {
    const int index = FontsizeList->selectedIndex();
    // An index of -1 means no selection; the upper check keeps itemData within the list.
    if (index < 0 || index >= FontsizeList->count()) return std::nullopt;
    return FontsizeList->itemData(index).toInt();
}

void About::Yes_Fun() {
    // Without a valid selection, OK just closes and stores nothing.
    if (const std::optional<int> size = selectedSize(); size && *size >= kSmallestSize) {
        AppSetFontSize(*size);
        // Applied whatever the store returned, so the size holds for this run even when it could
        // not be saved.
        rt::setGlobalFontSize(*size);
    }
    close();
}

void About::myChangedHandler() {
    const std::optional<int> size = selectedSize();
    if (size && *size >= kSmallestSize) rt::setGlobalFontSize(*size);
}

bool About::AppSetFontSize(int size) {
    // An empty std::function would throw when called, so a missing store counts as not stored.
    return store_ ? store_(size) : false;
}

void About::initApp() {
    GlobalFontSize = rt::globalFontSize();
}

void About::FontUndo() {
    rt::setGlobalFontSize(GlobalFontSize);
    // If clearing the selection signals a change, myChangedHandler finds no size and leaves the
    // restored one in place.
    FontsizeList->setSelectedIndex(-1);
    close();
}
