/*
 * Checks how a text field measures and sizes itself, edits its text on key presses, calls its
 * listeners and tracks focus. Measurements are compared with each other instead of with fixed
 * numbers, since they depend on the fonts of the machine. Focus is state shared by all fields
 * through static functions, so the focus checks clear it before going on.
 */
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TextFormat format(double size) {
    TextFormat f;
    f.size = size;
    return f;
}

TEST(TextFieldTest, CentredAutoSizeKeepsTheMiddle) {
    auto t = TextField::create();
    t->setTextFormat(format(20));
    t->setAutoSize(AutoSize::Center);
    t->setText("Type Text Here");
    t->setX(100);
    // The middle is recorded after setX, which fixes the left edge. When the shorter text narrows
    // the field, x has to move right by half of the lost width.
    const double middle = t->x() + t->width() / 2;
    t->setText("Hi");
    EXPECT_NEAR(t->x() + t->width() / 2, middle, 1e-6);
    EXPECT_NEAR(t->fieldWidth(), t->textWidth() + 2 * TextField::kGutter, 1e-9);
    EXPECT_GT(t->textHeight(), 0);
}

TEST(TextFieldTest, MeasuredExtentGrowsWithSizeSpacingAndBold) {
    auto t = TextField::create();
    t->setText("Measure");
    t->setTextFormat(format(10));
    const double small = t->textWidth();
    t->setTextFormat(format(40));
    const double large = t->textWidth();
    EXPECT_NEAR(large / small, 4, 0.3); // real pixel sizes, not whole points
    TextFormat spaced = format(40);
    spaced.letterSpacing = 5;
    t->setTextFormat(spaced);
    // Seven letters with 5 extra pixels each give 35; the last letter gets its spacing too.
    EXPECT_NEAR(t->textWidth() - large, 5 * 7, 2);
    TextFormat fractional = format(37.5);
    t->setTextFormat(fractional);
    // The height must fall strictly between those of sizes 37 and 38, which fails if 37.5 is
    // rounded to a whole size.
    EXPECT_GT(t->textHeight(), measureText("x", format(37)).height);
    EXPECT_LT(t->textHeight(), measureText("x", format(38)).height);
}

TEST(TextFieldTest, UnknownFamilyUsesTheDeviceFont) {
    TextFormat f = format(20);
    f.family = "NoSuchFamilyLabel";
    EXPECT_FALSE(Fonts::isRegistered(f.family));
    // An unregistered family measures the same as a format that names none, so the fallback is the
    // default font.
    EXPECT_NEAR(measureText("abc", f).width, measureText("abc", format(20)).width, 1e-6);
    EXPECT_FALSE(Fonts::registerFamily("Broken", "/nonexistent/font.ttf"));
}

struct KeyRow {
    const char* what;
    // Key code and typed text of each press, in order; the text is empty for keys that only move
    // or delete.
    std::vector<std::pair<int, QString>> keys;
    QString expected;
    int caret;
};

class TypingTest : public ::testing::TestWithParam<KeyRow> {};

// Each row starts from "ab" with the caret at 2, behind the last letter. For example, Left moves
// it to 1, then "x" goes in there, giving "axb" and a caret of 2.
TEST_P(TypingTest, EditsAtTheCaret) {
    auto t = TextField::create();
    t->setText("ab");
    t->setCaretIndex(2);
    t->setInput(true);
    for (const auto& [key, text] : GetParam().keys)
        t->handleKeyPress(key, text);
    EXPECT_EQ(t->text(), GetParam().expected) << GetParam().what;
    EXPECT_EQ(t->caretIndex(), GetParam().caret) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypingTest,
    ::testing::Values(
        KeyRow{"append", {{Qt::Key_C, "c"}}, "abc", 3},
        KeyRow{"insert after moving left", {{Qt::Key_Left, ""}, {Qt::Key_X, "x"}}, "axb", 2},
        KeyRow{"backspace", {{Qt::Key_Backspace, ""}}, "a", 1},
        KeyRow{"backspace at the start does nothing", {{Qt::Key_Home, ""}, {Qt::Key_Backspace, ""}}, "ab", 0},
        KeyRow{"delete", {{Qt::Key_Home, ""}, {Qt::Key_Delete, ""}}, "b", 0},
        KeyRow{"enter types nothing on one line", {{Qt::Key_Return, "\r"}}, "ab", 2},
        KeyRow{"control characters are dropped", {{Qt::Key_Tab, "\t"}}, "ab", 2}));

TEST(TextFieldTest, NonInputFieldIgnoresKeys) {
    auto t = TextField::create();
    t->setText("ab");
    // False reports that the key was not used.
    EXPECT_FALSE(t->handleKeyPress(Qt::Key_C, "c"));
    EXPECT_EQ(t->text(), "ab");
}

TEST(TextFieldTest, KeyUpListenersByNameAndFocus) {
    auto t = TextField::create();
    int calls = 0;
    t->setKeyUpListener("enter", [&](const KeyUpEvent&) { ++calls; });
    t->setKeyUpListener("enter", [&](const KeyUpEvent&) { ++calls; }); // tied twice: still once
    t->dispatchKeyUp({Qt::Key_Return, "\r"});
    EXPECT_EQ(calls, 1);
    // A listener that removes itself while being called.
    t->setKeyUpListener("enter", [&](const KeyUpEvent&) {
        ++calls;
        // Destroys the stored function while it is still running, so the dispatch has to survive
        // the change of its listeners. The second dispatch then finds nothing and the count stays
        // at 2.
        t->removeKeyUpListener("enter");
    });
    t->dispatchKeyUp({Qt::Key_Return, "\r"});
    t->dispatchKeyUp({Qt::Key_Return, "\r"});
    EXPECT_EQ(calls, 2);

    t->setFocus();
    EXPECT_EQ(TextField::focused(), t);
    TextField::clearFocus();
    EXPECT_EQ(TextField::focused(), nullptr);
    {
        // The local pointer is the only owner, so the field is destroyed at the end of this block
        // while it has the focus.
        auto gone = TextField::create();
        gone->setFocus();
    }
    EXPECT_EQ(TextField::focused(), nullptr); // focus does not keep a field alive
}

} // namespace
} // namespace rt
