/*
 * Builds the drop shadow panel inside its scroller: a target layer list, a colour swatch and
 * sliders laid out from a table. The widgets are kept in Lumivex members, so the handlers wired
 * here work on the same controls. Slider input goes to DropShadowFilterFun, a new target to
 * DropShadowFilterApplyListChange and a tap on the swatch to PopDropShadowFilter_ColorOpen.
 */
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

#include <QVBoxLayout>

namespace {

constexpr unsigned kStartColour = 0x000000;

// Blur keeps a tenth step although it is read whole, so a drag never snaps past a whole value.
const lumivex::SliderRow kSliders[] = {
    {&Lumivex::PopDropShadowFilter_Distance, "PopDropShadowFilter_Distance", "Distance", 0, 200, 1, 8},
    {&Lumivex::PopDropShadowFilter_blur, "PopDropShadowFilter_blur", "Blur", 0, 100, 0.1, 10},
    {&Lumivex::PopDropShadowFilter_Angle, "PopDropShadowFilter_Angle", "Angle", 0, 360, 1, 120},
    {&Lumivex::PopDropShadowFilter_Alpha, "PopDropShadowFilter_Alpha", "Alpha", 0, 1, 0.01, 0.7},
};

} // namespace

void Lumivex::buildShadowPanel() {
    QVBoxLayout* body = panelBody(PopDropShadow_Scroller);
    QWidget* parent = PopDropShadow_Scroller->content();

    PopDropShadow_ApplyList = lumivex::targetLayerList("PopDropShadow_ApplyList", LayerArray, parent);
    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, PopDropShadow_ApplyList);

    PopDropShadowFilter_color_A = lumivex::panelSwatch("PopDropShadowFilter_color_A", kStartColour, parent);
    // Starts disabled, unlike the swatch of the stroke panel.
    PopDropShadowFilter_color_A->setEnabled(false);
    lumivex::addCaptioned(body, QStringLiteral("Colour"), PopDropShadowFilter_color_A);

    lumivex::addSliderRows(*this, body, parent, kSliders, [this] { DropShadowFilterFun(); });
    body->addStretch(1);

    // Wired last, so a selection change made while the panel is being built cannot run the handler
    // before the sliders exist.
    connect(PopDropShadow_ApplyList, &rt::List::changed, this,
            [this](int) { DropShadowFilterApplyListChange(); });
    connect(PopDropShadowFilter_color_A, &rt::Swatch::tapped, this,
            [this] { PopDropShadowFilter_ColorOpen(); });
}
