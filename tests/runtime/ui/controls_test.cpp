/*
 * Checks the rules that touch controls share, then the ways of single kinds. A table row tells how
 * to build one kind, count its signal, set it from code and make the user's gesture; ControlRules
 * puts that control on a shown stage and runs the same tests on each row. Gestures go through
 * methods that return whether the control took them, except where the slider gets mouse events.
 * The later tests take the list, slider, label, panel and modal windows one by one.
 */
#include "runtime/ui/Button.h"
#include "runtime/ui/CheckBox.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "runtime/ui/TapImage.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One kind of control: how to make it, count its firing, set it from code and perform the user's gesture.
struct ControlRow {
    // Doubles as the kind() the control must report and as the end of the test's name.
    const char* name;
    // The parent owns the new control. The counter must outlive it, since the connected lambda
    // keeps the bare pointer.
    std::function<rt::Control*(QWidget* parent, int* fired)> make;
    std::function<void(rt::Control*)> setFromCode;
    std::function<bool(rt::Control*)> gesture;
};

rt::Control* makeSlider(QWidget* p, int* fired) {
    auto* s = new rt::Slider(p);
    s->setRange(0, 100);
    // changeEnd is counted rather than valueChanging, so a slide that passes several values still
    // counts as one.
    QObject::connect(s, &rt::Slider::changeEnd, [fired](double) { ++*fired; });
    return s;
}

rt::Control* makeList(QWidget* p, int* fired) {
    auto* l = new rt::List(p);
    l->setItems(QStringList{"a", "b", "c"});
    QObject::connect(l, &rt::List::changed, [fired](int) { ++*fired; });
    return l;
}

rt::Control* makeWheel(QWidget* p, int* fired) {
    auto* l = new rt::WheelList(p);
    l->setItems(QStringList{"a", "b", "c"});
    QObject::connect(l, &rt::List::changed, [fired](int) { ++*fired; });
    return l;
}

// widget() gives a plain QWidget, so the type in each cast must fit what the same row's make
// function built; nothing checks it at run time.
const ControlRow kRows[] = {
    {"slider", makeSlider, [](rt::Control* c) { static_cast<rt::Slider*>(c->widget())->setValue(40); },
     [](rt::Control* c) { return c->userSlideTo(70); }},
    {"list", makeList, [](rt::Control* c) { static_cast<rt::List*>(c->widget())->setSelectedIndex(1); },
     [](rt::Control* c) { return c->userSelect(2); }},
    {"wheel", makeWheel, [](rt::Control* c) { static_cast<rt::List*>(c->widget())->setSelectedIndex(1); },
     [](rt::Control* c) { return c->userSelect(2); }},
    {"check",
     [](QWidget* p, int* fired) -> rt::Control* {
         auto* b = new rt::CheckBox("x", p);
         QObject::connect(b, &rt::CheckBox::changed, [fired](bool) { ++*fired; });
         return b;
     },
     [](rt::Control* c) { static_cast<rt::CheckBox*>(c->widget())->setChecked(true); },
     [](rt::Control* c) { return c->userTap(); }},
    {"swatch",
     [](QWidget* p, int* fired) -> rt::Control* {
         auto* s = new rt::Swatch(p);
         QObject::connect(s, &rt::Swatch::tapped, [fired] { ++*fired; });
         return s;
     },
     [](rt::Control* c) { static_cast<rt::Swatch*>(c->widget())->setRgb(0x123456); },
     [](rt::Control* c) { return c->userTap(); }},
    {"button",
     [](QWidget* p, int* fired) -> rt::Control* {
         auto* b = new rt::Button("Go", p);
         QObject::connect(b, &rt::Button::tapped, [fired] { ++*fired; });
         return b;
     },
     [](rt::Control* c) { static_cast<rt::Button*>(c->widget())->setText("Stop"); },
     [](rt::Control* c) { return c->userTap(); }},
    {"image",
     [](QWidget* p, int* fired) -> rt::Control* {
         auto* i = new rt::TapImage(p);
         QObject::connect(i, &rt::TapImage::tapped, [fired] { ++*fired; });
         return i;
     },
     [](rt::Control* c) { static_cast<rt::TapImage*>(c->widget())->setPixmap(QPixmap(4, 4)); },
     [](rt::Control* c) { return c->userTap(); }},
};

class ControlRules : public ::testing::TestWithParam<ControlRow> {
protected:
    void SetUp() override {
        stage = std::make_unique<QWidget>();
        stage->resize(540, 960);
        auto* layout = new QVBoxLayout(stage.get());
        // The control joins the stage before the stage is shown, so it becomes visible with it; a
        // hidden control would refuse the gestures.
        control = GetParam().make(stage.get(), &fired);
        layout->addWidget(control->widget());
        stage->show();
    }

    std::unique_ptr<QWidget> stage;
    rt::Control* control = nullptr;
    int fired = 0;
};

TEST_P(ControlRules, KindIsReported) {
    EXPECT_EQ(control->kind(), QString(GetParam().name));
}

TEST_P(ControlRules, ValueSetFromCodeFiresNothing) {
    GetParam().setFromCode(control);
    EXPECT_EQ(fired, 0);
}

TEST_P(ControlRules, UserGestureFiresOnce) {
    EXPECT_TRUE(GetParam().gesture(control));
    EXPECT_EQ(fired, 1);
}

TEST_P(ControlRules, DisabledOrHiddenControlFiresNothing) {
    control->widget()->setEnabled(false);
    EXPECT_FALSE(GetParam().gesture(control));
    EXPECT_FALSE(control->state().enabled);
    // Enabled again first, so that the next refusal can only come from being hidden.
    control->widget()->setEnabled(true);
    control->widget()->hide();
    EXPECT_FALSE(GetParam().gesture(control));
    EXPECT_FALSE(control->state().visible);
    EXPECT_EQ(fired, 0);
}

TEST_P(ControlRules, ControlBeneathModalWindowFiresNothingUntilItCloses) {
    auto* window = new rt::ModalWindow(stage.get());
    window->open();
    EXPECT_FALSE(GetParam().gesture(control));
    EXPECT_EQ(fired, 0);
    window->close();
    // The same gesture must work now. For the lists this also shows that the refused one left the
    // selection alone, since picking the selected item again would fire nothing.
    EXPECT_TRUE(GetParam().gesture(control));
    EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlRules, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

class Ui : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_unique<QWidget>();
        stage->resize(540, 960);
        stage->show();
    }
    std::unique_ptr<QWidget> stage;
};

TEST_F(Ui, ListFiresOnlyForAnotherItem) {
    // The list lives on the stack although the stage is its parent; it dies first and takes itself
    // off the stage, so it is not deleted twice.
    rt::List list(stage.get());
    list.setItems(QStringList{"a", "b", "c"});
    // A child added to a stage already shown stays hidden until shown itself, and a hidden list
    // refuses the gestures.
    list.show();
    std::vector<int> fired;
    QObject::connect(&list, &rt::List::changed, [&](int i) { fired.push_back(i); });
    EXPECT_EQ(list.selectedIndex(), -1);
    list.setSelectedIndex(1);
    EXPECT_TRUE(list.userSelect(1)); // the selected item again
    EXPECT_TRUE(list.userSelect(0));
    EXPECT_FALSE(list.userSelect(3)); // no such item
    EXPECT_FALSE(list.userSelect(-1));
    // Only the pick of item 0 fires: item 1 was set from code, picking it again is taken but
    // changes nothing, and 3 and -1 lie outside 0 to 2.
    EXPECT_EQ(fired, std::vector<int>{0});
    list.setSelectedIndex(7);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.state().index, -1);
}

void sendMouse(QWidget* w, QEvent::Type type, QPointF at) {
    // This holds what is still pressed after the event, so a release carries no button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The drag tells each new value on the way and ends once, at release.
TEST_F(Ui, SliderDragFiresOnceAtReleaseAndTellsEachValueOnTheWay) {
    auto* slider = new rt::Slider(stage.get());
    slider->setGeometry(0, 0, 400, 60);
    slider->setRange(0, 10);
    slider->setStepSize(1);
    slider->show();
    std::vector<double> ends, moves;
    QObject::connect(slider, &rt::Slider::changeEnd, [&](double v) { ends.push_back(v); });
    QObject::connect(slider, &rt::Slider::valueChanging, [&](double v) { moves.push_back(v); });
    sendMouse(slider, QEvent::MouseButtonPress, {30, 30});
    // The expected values fit a track from x = 30 to x = 370: (100 - 30) / 340 * 10 = 2.06 gives
    // 2, 101 gives 2.09 and so 2 again, 200 gives 5, 300 gives 7.94 and so 8, and 370 gives 10.
    for (double x : {100.0, 101.0, 200.0, 300.0, 370.0})
        sendMouse(slider, QEvent::MouseMove, {x, 30});
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(moves, (std::vector<double>{2, 5, 8, 10})); // the move within one step tells nothing
    sendMouse(slider, QEvent::MouseButtonRelease, {370, 30});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], 10);
    EXPECT_EQ(slider->value(), 10);
    sendMouse(slider, QEvent::MouseButtonRelease, {370, 30}); // a release without a press
    EXPECT_EQ(ends.size(), 1u);

    // The driver's press-and-hold does the same; values set from code tell nothing.
    moves.clear();
    slider->setValue(3);
    EXPECT_TRUE(slider->userDragTo(6));
    EXPECT_TRUE(slider->userDragTo(7));
    // The drag is still held here, so ends keeps its size of 1 until userRelease(), which tells
    // the last value, 7.
    EXPECT_EQ(moves, (std::vector<double>{6, 7}));
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(slider->userRelease());
    EXPECT_EQ(ends.back(), 7);
    EXPECT_FALSE(slider->userRelease());
    slider->setEnabled(false);
    EXPECT_FALSE(slider->userDragTo(1));
    EXPECT_EQ(moves.size(), 2u);
}

struct SlideRow {
    double min, max, step, target, expected;
};

class SliderValues : public ::testing::TestWithParam<SlideRow> {};

TEST_P(SliderValues, HeldWithinRangeAndStep) {
    const SlideRow r = GetParam();
    rt::Slider s;
    s.setRange(r.min, r.max);
    s.setStepSize(r.step);
    s.setValue(r.target);
    EXPECT_DOUBLE_EQ(s.value(), r.expected);
}

// 32.4 goes to the nearest step and 150 to the maximum. A step of 0 means no steps, so 99.5 stays,
// while -20 is still held at -10. With a step of 0.1, 0.3 may come back a last bit off, which
// EXPECT_DOUBLE_EQ allows. A NaN target must end as 0, not as NaN.
INSTANTIATE_TEST_SUITE_P(Rows, SliderValues,
                         ::testing::Values(SlideRow{0, 100, 1, 32.4, 32}, SlideRow{0, 100, 1, 150, 100},
                                           SlideRow{-10, 10, 0, -20, -10}, SlideRow{0, 1, 0.1, 0.3, 0.3},
                                           SlideRow{0, 100, 0, 99.5, 99.5}, SlideRow{0, 200, 1, 108, 108},
                                           SlideRow{0, 100, 1, std::nan(""), 0}));

TEST_F(Ui, LabelTextKeepsColour) {
    rt::Label label;
    label.setText("Loading", QColor("#ff6666"));
    label.setText("Lumivex");
    EXPECT_EQ(label.text(), "Lumivex");
    EXPECT_EQ(label.color(), QColor("#ff6666"));
}

TEST_F(Ui, PanelShowsWhileOpenOnly) {
    rt::PopUpPanel panel(stage.get());
    // As a child of the panel the button is hidden and shown with it, so the first tap is refused
    // and only the second counts.
    auto* inside = new rt::Button("Done", &panel);
    int taps = 0;
    QObject::connect(inside, &rt::Button::tapped, [&] { ++taps; });
    EXPECT_FALSE(inside->userTap());
    panel.setOpen(true);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.state().open, true);
    EXPECT_TRUE(inside->userTap());
    panel.setOpen(false);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(taps, 1);
}

TEST_F(Ui, ModalWindowsStackAndCloseWithTheirResultOnce) {
    auto* below = new rt::ModalWindow(stage.get());
    below->setTypeName("Question");
    below->setSizePercent(80, 40);
    auto* belowButton = new rt::Button("Yes", below);
    int results = 0;
    rt::ModalResult got;
    below->onClosed([&](const rt::ModalResult& r) {
        ++results;
        got = r;
    });
    below->open();
    // 80% of 540 is 432 and 40% of 960 is 384; centred, that leaves (540 - 432) / 2 = 54 at the
    // left and (960 - 384) / 2 = 288 above.
    EXPECT_EQ(below->geometry(), QRect(54, 288, 432, 384));

    auto* top = new rt::ModalWindow(stage.get());
    top->setSizePercent(100, 90);
    top->setPlacement(rt::ModalWindow::Placement::TopLeft);
    top->open();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 540, 864));
    EXPECT_EQ(rt::ModalWindow::openWindows(stage.get()), (std::vector<rt::ModalWindow*>{below, top}));
    EXPECT_FALSE(belowButton->userTap()); // covered by the newer window
    top->close();
    EXPECT_TRUE(belowButton->userTap());

    below->close({true, 99, {}});
    // The second close brings another result and must be ignored, so got keeps the code 99 and the
    // callback runs once. The window must still exist after the first close for this call to be
    // made.
    below->close({false, 0, {}});
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(got.commit);
    EXPECT_EQ(got.code, 99);
    EXPECT_TRUE(rt::ModalWindow::openWindows(stage.get()).empty());
}

} // namespace
