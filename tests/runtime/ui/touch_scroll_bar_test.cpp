#include "runtime/ui/TouchScrollBar.h"

#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace {

struct BarCase {
    Qt::Orientation orientation;
    int minimum, maximum, pageStep, position;
    int handleStart, handleLength; // along the bar
};

class TouchScrollBar : public testing::TestWithParam<BarCase> {};

// A 300-pixel bar with a 44-pixel least handle: no arrow buttons, the handle where the position puts it,
// and the pages before and after it fill the rest of the bar exactly.
TEST_P(TouchScrollBar, HandleAndPagesFillTheBarWithoutArrows) {
    const BarCase& c = GetParam();
    const bool vertical = c.orientation == Qt::Vertical;
    QStyleOptionSlider bar;
    bar.rect = vertical ? QRect(10, 20, 44, 300) : QRect(10, 20, 300, 44);
    bar.orientation = c.orientation;
    bar.minimum = c.minimum;
    bar.maximum = c.maximum;
    bar.pageStep = c.pageStep;
    bar.sliderPosition = bar.sliderValue = c.position;
    const auto part = [&](QStyle::SubControl sub) { return rt::touchScrollBarPart(bar, sub, 44).value(); };
    const auto start = [&](QRect r) {
        return vertical ? r.top() - bar.rect.top() : r.left() - bar.rect.left();
    };
    const auto length = [&](QRect r) { return vertical ? r.height() : r.width(); };

    EXPECT_TRUE(part(QStyle::SC_ScrollBarAddLine).isEmpty());
    EXPECT_TRUE(part(QStyle::SC_ScrollBarSubLine).isEmpty());
    EXPECT_EQ(part(QStyle::SC_ScrollBarGroove), bar.rect);
    const QRect handle = part(QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(start(handle), c.handleStart);
    EXPECT_EQ(length(handle), c.handleLength);
    EXPECT_TRUE(bar.rect.contains(handle));
    EXPECT_EQ(length(part(QStyle::SC_ScrollBarSubPage)), c.handleStart);
    EXPECT_EQ(length(part(QStyle::SC_ScrollBarSubPage)) + c.handleLength +
                  length(part(QStyle::SC_ScrollBarAddPage)),
              300);
    EXPECT_FALSE(rt::touchScrollBarPart(bar, QStyle::SC_ScrollBarFirst, 44).has_value());
}

INSTANTIATE_TEST_SUITE_P(Bars, TouchScrollBar,
                         testing::Values(BarCase{Qt::Vertical, 0, 100, 25, 0, 0, 60},
                                         BarCase{Qt::Vertical, 0, 100, 25, 100, 240, 60},
                                         BarCase{Qt::Vertical, 0, 100, 25, 50, 120, 60},
                                         // A long content: the handle keeps a finger's length.
                                         BarCase{Qt::Vertical, 0, 100000, 10, 100000, 256, 44},
                                         // Nothing to scroll: the handle is the whole bar.
                                         BarCase{Qt::Vertical, 0, 0, 10, 0, 0, 300},
                                         BarCase{Qt::Horizontal, -50, 50, 25, 50, 240, 60}));

} // namespace
