#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>

namespace {

constexpr int kWheelRowHeight = 52;
constexpr int kWheelRows = 3;
// Target, then the three layers this panel reaches.
constexpr int kTargetEntries = 4;

rt::WheelList* wheel(const char* name, QWidget* parent) {
    auto* list = new rt::WheelList(parent);
    list->setObjectName(name);
    list->setRowHeight(kWheelRowHeight);
    list->setFixedHeight(kWheelRowHeight * kWheelRows + 4);
    return list;
}

} // namespace

void Lumivex::buildConvolutionPanel() {
    QVBoxLayout* body = panelBody(PopConvolution_Scroller);
    QWidget* parent = PopConvolution_Scroller->content();

    Convolution_ApplyList = wheel("Convolution_ApplyList", parent);
    LayerArray.bind(Convolution_ApplyList, [this](const QStringList& labels) {
        Convolution_ApplyList->setItems(labels.mid(0, kTargetEntries));
        Convolution_ApplyList->setSelectedIndex(0);
    });
    List_EffectsConvolutionFilter = wheel("List_EffectsConvolutionFilter", parent);
    List_EffectsConvolutionFilter->setItems({QStringLiteral("None"), QStringLiteral("Sharpen"),
                                             QStringLiteral("Edges"), QStringLiteral("Emboss")});
    List_EffectsConvolutionFilter->setSelectedIndex(0);
    List_EffectsConvolutionFilter->setEnabled(false);

    ConvolutionFilter_value = new rt::Slider(parent);
    ConvolutionFilter_value->setObjectName("ConvolutionFilter_value");
    ConvolutionFilter_value->setRange(1, 10);
    ConvolutionFilter_value->setStepSize(0.1);
    ConvolutionFilter_value->setValue(1);
    ConvolutionFilter_value->setEnabled(false);

    body->addWidget(new rt::Label(QStringLiteral("Target layer"), parent));
    body->addWidget(Convolution_ApplyList);
    body->addWidget(new rt::Label(QStringLiteral("Filter"), parent));
    body->addWidget(List_EffectsConvolutionFilter);
    body->addWidget(new rt::Label(QStringLiteral("Strength"), parent));
    body->addWidget(ConvolutionFilter_value);
    body->addStretch(1);

    connect(Convolution_ApplyList, &rt::List::changed, this,
            [this](int) { ConvolutionFilterApplyListChange(); });
    connect(List_EffectsConvolutionFilter, &rt::List::changed, this,
            [this](int) { EffectsConvolutionFilter(); });
    connect(ConvolutionFilter_value, &rt::Slider::changeEnd, this,
            [this](double) { ConvolutionFilterFun(); });
    connect(PopConvolutionFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(4); });
}
