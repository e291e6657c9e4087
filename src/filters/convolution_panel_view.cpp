/*
 * Builds the convolution panel: a target wheel cut down to the layers it reaches, a kernel wheel
 * and a strength slider, connected to the handlers that run from target to kernel to filter.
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

// Target, then the three layers this panel reaches.
constexpr int kTargetEntries = 4;

} // namespace

void Lumivex::buildConvolutionPanel() {
    QVBoxLayout* body = panelBody(PopConvolution_Scroller);
    QWidget* parent = PopConvolution_Scroller->content();

    Convolution_ApplyList = lumivex::panelWheel("Convolution_ApplyList", parent);
    // The labels arrive through a callback bound to `LayerArray`, which fills the wheel and puts
    // it back on entry 0.
    LayerArray.bind(Convolution_ApplyList, [this](const QStringList& labels) {
        // Taking the first four labels keeps their positions, so wheel index 3 still equals
        // `TargetLayer::Text`. A shorter list is taken as it is.
        Convolution_ApplyList->setItems(labels.mid(0, kTargetEntries));
        Convolution_ApplyList->setSelectedIndex(0);
    });
    List_EffectsConvolutionFilter = lumivex::panelWheel("List_EffectsConvolutionFilter", parent);
    // The order is the kernel number used by `kKernelSliders` and `kernelFilter`: "Emboss" at
    // position 3 selects case 3. Change all three together.
    List_EffectsConvolutionFilter->setItems({QStringLiteral("None"), QStringLiteral("Sharpen"),
                                             QStringLiteral("Edges"), QStringLiteral("Emboss")});
    List_EffectsConvolutionFilter->setSelectedIndex(0);
    List_EffectsConvolutionFilter->setEnabled(false);

    // Range and step match the rows of `kKernelSliders`; choosing a kernel then replaces the start
    // value.
    ConvolutionFilter_value = lumivex::panelSlider("ConvolutionFilter_value", 1, 10, 0.1, 1, parent);

    lumivex::addCaptioned(body, lumivex::kTargetLayerCaption, Convolution_ApplyList);
    lumivex::addCaptioned(body, QStringLiteral("Filter"), List_EffectsConvolutionFilter);
    lumivex::addCaptioned(body, QStringLiteral("Strength"), ConvolutionFilter_value);
    body->addStretch(1);

    connect(Convolution_ApplyList, &rt::List::changed, this,
            [this](int) { ConvolutionFilterApplyListChange(); });
    connect(List_EffectsConvolutionFilter, &rt::List::changed, this,
            [this](int) { EffectsConvolutionFilter(); });
    lumivex::onDragEnd(ConvolutionFilter_value, this, [this] { ConvolutionFilterFun(); });
}
