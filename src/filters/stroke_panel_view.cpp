/*
 * Builds the stroke panel: a target layer list, a colour swatch and sliders made from a table that
 * ties each one to its Lumivex member. All are created before the signals are connected. A new
 * target goes to GlowEasyApplyListChange, which sets its own slider values, while slider input
 * goes straight to GlowEasyFun.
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

constexpr unsigned kStartColour = 0xFFFFFF;

// Every value is read as a real number, so the steps stay fine.
const lumivex::SliderRow kSliders[] = {
    {&Lumivex::GlowEasy_strength, "GlowEasy_strength", "Strength", 0, 255, 0.1, 30},
    {&Lumivex::GlowEasy_blurX, "GlowEasy_blurX", "Blur X", 0, 100, 0.1, 30},
    {&Lumivex::GlowEasy_blurY, "GlowEasy_blurY", "Blur Y", 0, 100, 0.1, 30},
    {&Lumivex::GlowEasy_Alpha, "GlowEasy_Alpha", "Alpha", 0, 1, 0.01, 0.7},
};

} // namespace

void Lumivex::buildStrokePanel() {
    QVBoxLayout* body = panelBody(GlowEasy_Scroller);
    QWidget* parent = GlowEasy_Scroller->content();

    GlowEasy_ApplyList = lumivex::targetLayerList("GlowEasy_ApplyList", LayerArray, parent);
    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, GlowEasy_ApplyList);

    GlowEasy_color_A = lumivex::panelSwatch("GlowEasy_color_A", kStartColour, parent);
    lumivex::addCaptioned(body, QStringLiteral("Colour"), GlowEasy_color_A);

    // One callback serves all the sliders, since GlowEasyFun reads every control afresh on each
    // run.
    lumivex::addSliderRows(*this, body, parent, kSliders, [this] { GlowEasyFun(); });
    body->addStretch(1);

    connect(GlowEasy_ApplyList, &rt::List::changed, this, [this](int) { GlowEasyApplyListChange(); });
    connect(GlowEasy_color_A, &rt::Swatch::tapped, this, [this] { GlowEasyColor_Open(); });
}
