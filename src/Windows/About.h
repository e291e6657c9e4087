#pragma once

#include "runtime/ui/ModalWindow.h"

#include <functional>
#include <optional>

namespace rt {
class List;
} // namespace rt

// The About window: a few words on the app and the list of interface font sizes. Choosing a size shows
// it at once, OK keeps and stores it, Undo puts back the size in force when the window opened.
class About : public rt::ModalWindow {
public:
    // Stores the size for the next start; false when it could not be stored.
    using FontSizeStore = std::function<bool(int size)>;

    About(QWidget* stage, FontSizeStore store);

    void Yes_Fun();
    void myChangedHandler();
    bool AppSetFontSize(int size);
    void initApp();
    void FontUndo();

    rt::List* FontsizeList = nullptr; // each item's data is its valID, the font size
    int GlobalFontSize = 0;

private:
    // The selected item's valID; none without a selection.
    std::optional<int> selectedSize() const;

    FontSizeStore store_;
};
