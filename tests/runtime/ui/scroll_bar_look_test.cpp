/*
 * Grabs a panel holding one scroll bar as an image, then compares colours at three points: the
 * handle, the bare groove and the panel. The style reports where handle and groove lie, so the
 * points follow its layout instead of fixed pixels. Each orientation gets a fresh panel and bar.
 */
#include "runtime/draw/Contrast.h"
#include "runtime/ui/InterfaceScale.h"

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace {

// A scroll bar at the top of its range in a light panel, as drawn: its handle must show against the groove
// and the groove against the panel, vertical and horizontal alike.
TEST(ScrollBarLook, HandleGrooveAndPanelStandApart) {
    rt::installScaledStyle();
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QWidget panel;
        QPalette colours = panel.palette();
        colours.setColor(QPalette::Window, QColor(0xF9F9F9));
        panel.setPalette(colours);
        panel.setAutoFillBackground(true);
        panel.resize(340, 340);
        auto* bar = new QScrollBar(orientation, &panel);
        bar->setGeometry(orientation == Qt::Vertical ? QRect(20, 20, 28, 300) : QRect(20, 20, 300, 28));
        bar->setRange(0, 100);
        bar->setPageStep(25);
        bar->setValue(0);
        const QImage drawn = panel.grab().toImage();

        // QScrollBar fills its own option in a protected method, so the same state is copied in by
        // hand; a value that differs from the bar's would put the parts somewhere else than drawn.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = orientation;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.pageStep = bar->pageStep();
        option.sliderPosition = option.sliderValue = bar->value();
        // The style answers in the bar's own coordinates; adding the bar's position gives panel
        // coordinates, which the grabbed image uses.
        const auto part = [&](QStyle::SubControl sub) {
            return bar->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, sub, bar)
                .translated(bar->pos());
        };
        const QRect handle = part(QStyle::SC_ScrollBarSlider);
        const QRect groove = part(QStyle::SC_ScrollBarGroove);
        // The groove beyond the handle, halfway to the groove's far end.
        const QPoint free = orientation == Qt::Vertical
                                ? QPoint(groove.center().x(), (handle.bottom() + groove.bottom()) / 2)
                                : QPoint((handle.right() + groove.right()) / 2, groove.center().y());
        const QColor handleColour = drawn.pixelColor(handle.center());
        const QColor grooveColour = drawn.pixelColor(free);
        // The bar starts at (20, 20), so (5, 5) shows bare panel.
        const QColor panelColour = drawn.pixelColor(5, 5);
        EXPECT_GE(rt::contrastRatio(handleColour, grooveColour), 3.0)
            << orientation << " " << handleColour.name().toStdString() << " on "
            << grooveColour.name().toStdString();
        EXPECT_GE(rt::contrastRatio(grooveColour, panelColour), 3.0)
            << orientation << " " << grooveColour.name().toStdString() << " on "
            << panelColour.name().toStdString();
    }
}

} // namespace
