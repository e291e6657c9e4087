/*
 * Turns sizes drawn for a reference stage and font into sizes for those in use. One integer
 * scaling feeds both a font rule and a stage rule, and the touch side takes the larger result. A
 * proxy style applies the font scaling to layout margins and spacings and gives scroll bars a
 * finger-sized extent and handle, so stock widgets follow once it is installed on the application.
 */
#include "runtime/ui/InterfaceScale.h"

#include "runtime/ui/ScrollBarLook.h"
#include "runtime/ui/Style.h"
#include "runtime/ui/TouchScrollBar.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>

namespace rt {

namespace {

// Multiplies before dividing, so only the final fraction is cut: 44 at height 1440 against 960
// gives 66. A size of zero or less leaves the pixels as drawn.
int scaled(int pixels, int size, int reference) {
    return size > 0 ? pixels * size / reference : pixels;
}

// The platform style with its spacing metrics scaled like the rest of the layout, and scroll bars that show.
class ScaledStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ScrollBar && option && painter) paintScrollBar(*this, *option, *painter, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing:
            // A negative spacing is Qt's sign that there is no single value, so it passes through
            // unscaled.
            return value < 0 ? value : scaled(value, globalFontSize(), kDefaultFontSize);
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
            // A finger drags the bar and its handle as it taps a button.
            return widget ? touchSide(*widget, widget->window())
                          : std::max(kTouchSide, scaled(kTouchSide, globalFontSize(), kDefaultFontSize));
        default:
            return value;
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control == CC_ScrollBar) {
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                // Uses the override above, so the handle is laid out with the same least length
                // the metric reports.
                const int handle = pixelMetric(PM_ScrollBarSliderMin, option, widget);
                if (const std::optional<QRect> place = touchScrollBarPart(*bar, part, handle)) return *place;
            }
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};

} // namespace

int fontScaled(int pixels, const QWidget& widget) {
    // pixelSize is -1 for a font set in points; fontInfo then gives the size in use.
    const int size =
        widget.font().pixelSize() > 0 ? widget.font().pixelSize() : widget.fontInfo().pixelSize();
    // A font chosen smaller than the default keeps finger-sized controls.
    return std::max(pixels, scaled(pixels, size, kDefaultFontSize));
}

int stageScaled(int pixels, const QWidget* stage) {
    return stage ? scaled(pixels, stage->height(), kReferenceStageHeight) : pixels;
}

int touchSide(const QWidget& widget, const QWidget* stage) {
    // A stage 480 high would give only 22; the font rule holds the result at 44.
    return std::max(stageScaled(kTouchSide, stage), fontScaled(kTouchSide, widget));
}

void installScaledStyle() {
    // The application owns the style; if it destroys it, the QPointer turns null and a later call
    // installs a new one.
    static QPointer<QStyle> installed;
    if (installed || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    installed = new ScaledStyle;
    QApplication::setStyle(installed);
}

} // namespace rt
