#include "app/open_photo_app.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "shell/panel_table.h"

#include <QScrollBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using fixtures::OpenPhotoApp;

// What one finger gesture scrolls: one strip. A slow drag moves the content as far as the finger moves
// and the finger stays on the strip; a fling may carry further, but a user who aims does not fling.
constexpr int kGestures = 2;
constexpr int kControlsAtOnce = 3;

struct Placed {
    std::string name;
    QRect rect; // in the scroller's content
};

bool isControl(QWidget* widget) {
    const rt::Control* control = rt::Control::of(widget);
    if (control == nullptr) return false;
    const QString kind = control->kind();
    return kind != QLatin1String("label") && kind != QLatin1String("busy") && kind != QLatin1String("panel");
}

// The panel's controls as it shows them when it opens, top to bottom.
std::vector<Placed> controlsOf(rt::Scroller& scroller) {
    QWidget* content = scroller.content();
    std::vector<Placed> placed;
    for (QWidget* w : content->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisibleTo(content) || w->width() == 0) continue;
        placed.push_back({w->objectName().toStdString(), QRect(w->mapTo(content, QPoint(0, 0)), w->size())});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.rect.top() < b.rect.top(); });
    return placed;
}

struct Reach {
    int panel;
    QSize stage;
};

class PanelReach : public ::testing::TestWithParam<Reach> {};

// At both stages a panel shows three of its controls the moment it opens, and two strips' worth of
// scrolling brings any of its controls wholly into view.
TEST_P(PanelReach, ThreeControlsAtOnceAndEveryControlWithinTwoGestures) {
    const lumivex::PanelRow& row = lumivex::panelTable()[static_cast<std::size_t>(GetParam().panel)];
    OpenPhotoApp f(800, 600, GetParam().stage);
    Lumivex& a = f.app();
    f.select("EffectsList", row.entry);
    ASSERT_TRUE((a.*row.panel)->isOpen()) << row.panelName;
    rt::Scroller& scroller = *(a.*row.scroller);
    const int strip = scroller.viewport()->height();
    const int top = scroller.scrollPosition();
    ASSERT_EQ(top, 0) << row.panelName << " does not open at its top";
    ASSERT_GT(strip, 0);

    const std::vector<Placed> controls = controlsOf(scroller);
    ASSERT_FALSE(controls.empty()) << row.panelName;
    int atOnce = 0;
    for (const Placed& c : controls)
        if (c.rect.bottom() < strip) ++atOnce;
    EXPECT_GE(atOnce, std::min<int>(kControlsAtOnce, static_cast<int>(controls.size())))
        << row.panelName << ": " << atOnce << " controls in a strip of " << strip << " px";

    const int furthest = scroller.verticalScrollBar()->maximum();
    for (const Placed& c : controls) {
        // The least scroll that shows the whole control (its top, if it is taller than the strip).
        const int needed =
            std::min(furthest, std::max(0, std::min(c.rect.top(), c.rect.bottom() + 1 - strip)));
        EXPECT_LE(needed, kGestures * strip)
            << row.panelName << ": " << c.name << " at " << c.rect.top() << "-" << c.rect.bottom()
            << " needs " << needed << " px of scrolling, strip " << strip << " px";
    }
}

std::vector<Reach> everyPanelAtBothStages() {
    std::vector<Reach> cases;
    for (const QSize stage : {QSize(540, 960), QSize(1080, 1920)})
        for (int panel = 0; panel < lumivex::kEffectPanelCount; ++panel)
            cases.push_back({panel, stage});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelReach, ::testing::ValuesIn(everyPanelAtBothStages()),
                         [](const ::testing::TestParamInfo<Reach>& info) {
                             const Reach& r = info.param;
                             return std::string(
                                        lumivex::panelTable()[static_cast<std::size_t>(r.panel)].panelName) +
                                    "_" + std::to_string(r.stage.width()) + "x" +
                                    std::to_string(r.stage.height());
                         });

} // namespace
