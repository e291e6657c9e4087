/*
 * Builds the blur panel: a target list and two sliders under captions. A target choice runs the
 * handler that checks the layer and resets the sliders, and the end of a drag on either slider
 * reapplies the blur.
 */
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

#include <QVBoxLayout>

namespace {

constexpr double kMaxBlur = 100;

// Both axes share one range, 0 to 100 in whole steps, and start at 0, the value
// `BulerFilterApplyListChange` also returns them to.
rt::Slider* blurSlider(const char* name, QWidget* parent) {
    return lumivex::panelSlider(name, 0, kMaxBlur, 1, 0, parent);
}

} // namespace

void Lumivex::buildBlurPanel() {
    QVBoxLayout* body = panelBody(PopBlur_Scroller);
    QWidget* parent = PopBlur_Scroller->content();

    BlurFilter_ApplyList = lumivex::targetLayerList("BlurFilter_ApplyList", LayerArray, parent);
    BlurXSlider = blurSlider("BlurXSlider", parent);
    BlurYSlider = blurSlider("BlurYSlider", parent);

    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, BlurFilter_ApplyList);
    lumivex::addCaptioned(body, QStringLiteral("Blur X"), BlurXSlider);
    lumivex::addCaptioned(body, QStringLiteral("Blur Y"), BlurYSlider);
    body->addStretch(1);

    connect(BlurFilter_ApplyList, &rt::List::changed, this, [this](int) { BulerFilterApplyListChange(); });
    for (rt::Slider* slider : {BlurXSlider, BlurYSlider})
        lumivex::onDragEnd(slider, this, [this] { bulerFilterFun(); });
}
