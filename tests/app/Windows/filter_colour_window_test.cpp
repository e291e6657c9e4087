/*
 * Checks the split of a 24-bit colour into channels and the colour windows that edit up to four
 * such colours with a red, green and blue slider each. The colours go into colorValue before
 * initApp() and open(), so that the sliders can start at their channels. Moving a slider rewrites
 * its colour at once, and Dook() closes the window with all the colours as the payload, in swatch
 * order.
 */
#include "Windows/ColourChannels.h"
#include "Windows/FilterColorWindow.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Slider.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct ChannelRow {
    unsigned rgb;
    // Red, green, blue, each 0 to 255: 0x0A0B0C splits into 10, 11, 12.
    std::array<int, 3> channels;
};

class ColourChannels : public testing::TestWithParam<ChannelRow> {};

TEST_P(ColourChannels, SplitAndJoinAgree) {
    const ChannelRow& row = GetParam();
    EXPECT_EQ(lumivex::channelsOf(row.rgb), row.channels);
    EXPECT_EQ(lumivex::colourOf(row.channels[0], row.channels[1], row.channels[2]), row.rgb);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourChannels,
                         testing::Values(ChannelRow{0x0000FF, {0, 0, 255}},
                                         ChannelRow{0x0A0B0C, {10, 11, 12}}, ChannelRow{0x000000, {0, 0, 0}},
                                         ChannelRow{0x0500FF, {5, 0, 255}},
                                         ChannelRow{0xFFFFFF, {255, 255, 255}}));

// At most one zero is put in front, so the empty text becomes "0" and not "00".
TEST(ColourChannels, CheckLengthPadsOnlyShortTexts) {
    EXPECT_EQ(lumivex::checkLength(""), "0");
    EXPECT_EQ(lumivex::checkLength("a"), "0a");
    EXPECT_EQ(lumivex::checkLength("ff"), "ff");
}

class FourColourWindow : public testing::Test {
protected:
    void SetUp() override {
        stage.resize(500, 900);
        window = new GlowFilter_Color(&stage);
        window->colorValue = {0x112233, 0x0000FF, 0x0A0B0C, 0xFFFFFF};
        // Registered before the window can close; until then `answer` stays empty, which lets a
        // test tell no answer from an empty one.
        window->onClosed([this](const rt::ModalResult& result) { answer = result; });
        window->initApp();
        window->open();
    }
    // In a slider's name the first letter is the channel and the last the colour, counted from A:
    // rSliderB is the red of colorValue[1]. A name not found ends this helper only, and the
    // calling test runs on.
    void slide(const char* name, double value) {
        rt::Control* control = rt::Control::find(window, QString::fromUtf8(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->userSlideTo(value));
    }
    // Needs an answer to be there, since `answer` is dereferenced directly; callers assert it
    // first.
    std::vector<unsigned> answered() const {
        std::vector<unsigned> colours;
        for (const QVariant& v : answer->payload)
            colours.push_back(v.toUInt());
        return colours;
    }

    QWidget stage;
    GlowFilter_Color* window = nullptr;
    std::optional<rt::ModalResult> answer;
};

TEST_F(FourColourWindow, StartsEachSliderAtItsChannel) {
    EXPECT_EQ(window->colourCount(), 4);
    EXPECT_EQ(window->paddingSize, 9);
    EXPECT_EQ(window->sliders[1].red->value(), 0);
    EXPECT_EQ(window->sliders[1].blue->value(), 255);
    EXPECT_EQ(window->sliders[2].green->value(), 11);
}

TEST_F(FourColourWindow, OkUntouchedHandsBackTheInputInSwatchOrder) {
    window->Dook();
    ASSERT_TRUE(answer && answer->commit);
    EXPECT_EQ(answered(), (std::vector<unsigned>{0x112233, 0x0000FF, 0x0A0B0C, 0xFFFFFF}));
}

TEST_F(FourColourWindow, SliderOfOneColourChangesOnlyThatColour) {
    slide("rSliderB", 5);
    // Green is already 0 in 0x0000FF, so only the red step shows: 0x0500FF.
    slide("gSliderB", 0);
    EXPECT_EQ(window->MainColor[1], 0x0500FFu);
    EXPECT_EQ(window->colorValue[1], 0x0500FFu);
    window->Dook();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answered(), (std::vector<unsigned>{0x112233, 0x0500FF, 0x0A0B0C, 0xFFFFFF}));
}

TEST_F(FourColourWindow, TheColourFollowsTheThumbWhileItIsDragged) {
    rt::Control* red = rt::Control::find(window, "rSliderC");
    ASSERT_NE(red, nullptr);
    red->userDragTo(0xEE);
    // Only the top byte of 0x0A0B0C changes, and it does so before the release, which itself
    // alters nothing.
    EXPECT_EQ(window->MainColor[2], 0xEE0B0Cu);
    red->userDragTo(0x40);
    EXPECT_EQ(window->MainColor[2], 0x400B0Cu);
    red->userRelease();
    EXPECT_EQ(window->MainColor[2], 0x400B0Cu);
}

TEST(FilterColourWindows, EachHasItsNameAndColourCount) {
    QWidget stage;
    // Each window has a unique_ptr as well as a parent. Declared after `stage`, the array is
    // destroyed first, and a window deleted that way leaves its parent, so it is not deleted
    // twice.
    const std::pair<std::unique_ptr<FilterColorWindow>, int> rows[] = {
        {std::make_unique<BevelFilter_Color>(&stage), 2},
        {std::make_unique<GradientBevelFilter_Color>(&stage), 4},
        {std::make_unique<GlowFilter_Color>(&stage), 4},
        {std::make_unique<DropShadowFilter_Color>(&stage), 1},
        {std::make_unique<GlowEasy_Color>(&stage), 1},
    };
    for (const auto& [window, colours] : rows) {
        EXPECT_EQ(window->colourCount(), colours) << window->typeName().toStdString();
        EXPECT_EQ(window->background(), QColor(0x898989));
        EXPECT_NE(window->sliders[colours - 1].blue, nullptr);
        // A window that uses all kMaxColours has no unused slider entry to look at.
        if (colours < FilterColorWindow::kMaxColours) {
            EXPECT_EQ(window->sliders[colours].red, nullptr);
        }
    }
}

} // namespace
