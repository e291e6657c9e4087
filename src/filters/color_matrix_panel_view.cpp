/*
 * Builds the colour adjustment panel with its target list, preset list and two sliders, and
 * connects them to the three handlers that run from target to preset to matrix. The preset list
 * starts on its first entry and disabled, since a target has to be accepted before a preset can be
 * applied.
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

constexpr int kRowHeight = 52;

rt::List* list(const char* name, QWidget* parent) {
    auto* l = new rt::List(parent);
    l->setObjectName(name);
    l->setRowHeight(kRowHeight);
    return l;
}

// The range from -100 to 100 is a starting point: `EffectsColorMatrixFilter` sets range, step and
// value again whenever it accepts a preset.
rt::Slider* slider(const char* name, QWidget* parent) {
    return lumivex::panelSlider(name, -100, 100, 1, 0, parent);
}

} // namespace

void Lumivex::buildColorMatrixPanel() {
    QVBoxLayout* body = panelBody(PopColorMatrix_Scroller);
    QWidget* parent = PopColorMatrix_Scroller->content();

    ColorMatrix_ApplyList = lumivex::targetLayerList("ColorMatrix_ApplyList", LayerArray, parent);
    List_EffectsColorMatrixFilter = list("List_EffectsColorMatrixFilter", parent);
    // The position of a label is its preset number, used both as the index into `kPresetSliders`
    // and as the case in `presetMatrix`. "Swap channels" at position 3 therefore runs case 3;
    // reordering the labels means reordering those two as well.
    List_EffectsColorMatrixFilter->setItems({"None", "Gain and mix", "Gain and brightness", "Swap channels",
                                             "Saturation", "Grey mix", "Transparency", "Keep red",
                                             "Keep green", "Keep blue"});
    List_EffectsColorMatrixFilter->setSelectedIndex(0);
    List_EffectsColorMatrixFilter->setEnabled(false);
    ColorMatrixFilter_value = slider("ColorMatrixFilter_value", parent);
    ColorMatrixFilter_contrast = slider("ColorMatrixFilter_contrast", parent);

    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, ColorMatrix_ApplyList);
    lumivex::addCaptioned(body, QStringLiteral("Adjustment"), List_EffectsColorMatrixFilter);
    lumivex::addCaptioned(body, QStringLiteral("Value"), ColorMatrixFilter_value);
    lumivex::addCaptioned(body, QStringLiteral("Contrast"), ColorMatrixFilter_contrast);
    body->addStretch(1);

    connect(ColorMatrix_ApplyList, &rt::List::changed, this,
            [this](int) { colorMatrixFilterApplyListChange(); });
    connect(List_EffectsColorMatrixFilter, &rt::List::changed, this,
            [this](int) { EffectsColorMatrixFilter(); });
    for (rt::Slider* slider : {ColorMatrixFilter_value, ColorMatrixFilter_contrast})
        lumivex::onDragEnd(slider, this, [this] { colorMatrixFilterFun(); });
}
