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
// Effect 9 needs |degree| of at most 100 for a positive band length.
constexpr double kDegreeLimit = 100;

rt::WheelList* wheel(const char* name, QWidget* parent) {
    auto* list = new rt::WheelList(parent);
    list->setObjectName(name);
    list->setRowHeight(kWheelRowHeight);
    list->setFixedHeight(kWheelRowHeight * kWheelRows + 4);
    return list;
}

} // namespace

void Lumivex::buildDistortPanel() {
    QVBoxLayout* body = panelBody(PopDisplacement_Scroller);
    QWidget* parent = PopDisplacement_Scroller->content();

    auto* targets = wheel("DisplacementMap_ApplyList", parent);
    DisplacementMap_ApplyList = targets;
    LayerArray.bind(targets, [targets](const QStringList& labels) {
        targets->setItems(labels.mid(0, kTargetEntries));
        targets->setSelectedIndex(0);
    });
    DisplacementMapFilterEffectsList = wheel("DisplacementMapFilterEffectsList", parent);
    DisplacementMapFilterEffectsList->setItems({QStringLiteral("None"), QStringLiteral("Vertical bulge"),
                                                QStringLiteral("Horizontal bulge"), QStringLiteral("Mosaic"),
                                                QStringLiteral("Ripple"), QStringLiteral("Vertical waves"),
                                                QStringLiteral("Horizontal waves"), QStringLiteral("Zigzag"),
                                                QStringLiteral("Twirl"), QStringLiteral("Stripes")});
    DisplacementMapFilterEffectsList->setSelectedIndex(0);
    DisplacementMapFilterEffectsList->setEnabled(false);
    DisplacementMapFilterEffectsList->setMaximumWidth(0);
    DisplacementMapFilterEffectsList->setVisible(false);

    PopDisplacementMapFilter_Degree = new rt::Slider(parent);
    PopDisplacementMapFilter_Degree->setObjectName("PopDisplacementMapFilter_Degree");
    PopDisplacementMapFilter_Degree->setRange(-kDegreeLimit, kDegreeLimit);
    PopDisplacementMapFilter_Degree->setStepSize(1);
    PopDisplacementMapFilter_Degree->setValue(0);
    PopDisplacementMapFilter_Degree->setEnabled(false);

    body->addWidget(new rt::Label(QStringLiteral("Target layer / Effect"), parent));
    body->addWidget(DisplacementMap_ApplyList);
    body->addWidget(DisplacementMapFilterEffectsList);
    body->addWidget(new rt::Label(QStringLiteral("Degree"), parent));
    body->addWidget(PopDisplacementMapFilter_Degree);
    body->addStretch(1);

    connect(DisplacementMap_ApplyList, &rt::List::changed, this,
            [this](int) { DisplacementMapFilterApplyListChange(); });
    connect(DisplacementMapFilterEffectsList, &rt::List::changed, this,
            [this](int) { EffectsDisplacementMapFilter(); });
    connect(PopDisplacementMapFilter_Degree, &rt::Slider::changeEnd, this,
            [this](double) { DisplacementMapFilterFun(false); });
    connect(PopDisplacementMapFilter_Done, &rt::Button::tapped, this,
            [this] { DisplacementMapFilter_Done(); });
    connect(PopDisplacementMapFilter_Undo, &rt::Button::tapped, this, [this] { FilterUndo(8); });
}
