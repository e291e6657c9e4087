/*
 * Plays picks from the About window's font-size list followed by Ok, Undo or neither, then checks
 * the global font size, the sizes passed to the store callback and whether the window is still
 * open. A pick changes the global size at once, as a preview. Button 1 then keeps it and stores
 * the choice, while button 0 returns to the size in force when the window opened.
 */
#include "Windows/About.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Style.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

enum class Ending { StaysOpen, Ok, Undo };

struct AboutRow {
    const char* name;
    std::vector<int> offered; // the list's valIDs; empty keeps the window's own list
    std::vector<int> picks;   // list indexes the user picks, in order
    Ending ending;
    int fontAfter;
    std::vector<int> stored;
};

// Differs from each size the rows offer, so a restored size cannot be mistaken for a preview.
constexpr int kOpeningSize = 20;

// The index of `size` in the window's own list.
int indexOf(const rt::List& list, int size) {
    for (int i = 0; i < list.count(); ++i)
        if (list.itemData(i).toInt() == size) return i;
    return -1;
}

class AboutWindow : public ::testing::TestWithParam<AboutRow> {
protected:
    void SetUp() override {
        rt::setGlobalFontSize(kOpeningSize);
        stage.resize(540, 960);
    }
    // The font size is global to the process: without this, a preview left by a row that stays
    // open would carry over into later tests.
    void TearDown() override { rt::setGlobalFontSize(rt::kDefaultFontSize); }

    QWidget stage;
    std::vector<int> stored;
};

TEST_P(AboutWindow, PreviewsStoresAndRestores) {
    const AboutRow& row = GetParam();
    // The stage is the window's parent and deletes it, so the test does not.
    QPointer<About> window = new About(&stage, [this](int size) {
        stored.push_back(size);
        return true;
    });
    window->open();
    EXPECT_EQ(window->GlobalFontSize, kOpeningSize);

    if (!row.offered.empty()) {
        std::vector<rt::ListItem> items;
        for (int size : row.offered)
            items.push_back({QString::number(size), QIcon(), size});
        window->FontsizeList->setItems(items);
    }
    // Picks are positions, not sizes: {0, 1} on the list {30, 40} previews 30, then 40.
    for (int pick : row.picks)
        ASSERT_TRUE(window->FontsizeList->userSelect(pick));

    if (row.ending == Ending::Ok) {
        EXPECT_TRUE(window->buttons().at(1)->userTap());
    }
    if (row.ending == Ending::Undo) {
        EXPECT_TRUE(window->buttons().at(0)->userTap());
    }

    EXPECT_EQ(rt::globalFontSize(), row.fontAfter);
    EXPECT_EQ(stored, row.stored);
    EXPECT_EQ(window->isOpen(), row.ending == Ending::StaysOpen);
}

// Sizes below 10 are ignored as previews, and Ok goes by the last pick. After 30 then 9 the size
// stays 30, yet nothing is stored; after 10 alone, 10 is both applied and stored.
INSTANTIATE_TEST_SUITE_P(
    Rows, AboutWindow,
    ::testing::Values(AboutRow{"choiceShowsAtOnce", {30, 40}, {0}, Ending::StaysOpen, 30, {}},
                      AboutRow{"undoPutsBackOpeningSize", {30, 40}, {0, 1}, Ending::Undo, kOpeningSize, {}},
                      AboutRow{"okKeepsAndStoresLastChoice", {30, 40}, {0, 1}, Ending::Ok, 40, {40}},
                      AboutRow{"okWithoutChoiceChangesNothing", {}, {}, Ending::Ok, kOpeningSize, {}},
                      AboutRow{"smallSizeNotPreviewed", {9, 30}, {0}, Ending::StaysOpen, kOpeningSize, {}},
                      AboutRow{"smallSizeKeepsEarlierPreview", {30, 9}, {0, 1}, Ending::Ok, 30, {}},
                      AboutRow{"tenIsTheSmallestApplied", {10}, {0}, Ending::Ok, 10, {10}},
                      AboutRow{"undoAfterSmallSize", {30, 9}, {0, 1}, Ending::Undo, kOpeningSize, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AboutWindowList, OffersOnlySizesTheAppApplies) {
    QWidget stage;
    About window(&stage, {});
    const rt::List& list = *window.FontsizeList;
    ASSERT_GT(list.count(), 0);
    for (int i = 0; i < list.count(); ++i) {
        const int size = list.itemData(i).toInt();
        // A smaller entry could be picked without any effect, as the row with 9 shows.
        EXPECT_GE(size, 10) << i;
        EXPECT_LE(size, 64) << i;
    }
    EXPECT_GE(indexOf(list, rt::kDefaultFontSize), 0);
    // Nothing is preselected, even though the default size is in the list.
    EXPECT_EQ(list.selectedIndex(), -1);
}

} // namespace
