/*
 * Builds the distort panel's controls inside its scroller and connects them to the handlers that
 * react to a target, an effect, a new degree or the Done button. The target list takes its entries
 * from the shared layer labels, while the effect list has fixed entries and starts out hidden.
 * Connections come last, so the first effect selection made here doesn't reach the handler.
 */
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>

namespace {

// Target, then the three layers this panel reaches.
constexpr int kTargetEntries = 4;
// Effect 9 needs |degree| of at most 100 for a positive band length.
constexpr double kDegreeLimit = 100;

} // namespace

void Lumivex::buildDistortPanel() {
    QVBoxLayout* body = panelBody(PopDisplacement_Scroller);
    QWidget* parent = PopDisplacement_Scroller->content();

    auto* targets = lumivex::panelWheel("DisplacementMap_ApplyList", parent);
    DisplacementMap_ApplyList = targets;
    // Each time new labels arrive the list is cut to its first four entries and the selection
    // returns to 0, so an earlier target choice is lost.
    LayerArray.bind(targets, [targets](const QStringList& labels) {
        targets->setItems(labels.mid(0, kTargetEntries));
        targets->setSelectedIndex(0);
    });
    DisplacementMapFilterEffectsList = lumivex::panelWheel("DisplacementMapFilterEffectsList", parent);
    // Positions match the effect numbers distortFilter switches on, from Vertical bulge at 1 to
    // Stripes at 9, so reordering the entries alone would select the wrong maps.
    DisplacementMapFilterEffectsList->setItems({QStringLiteral("None"), QStringLiteral("Vertical bulge"),
                                                QStringLiteral("Horizontal bulge"), QStringLiteral("Mosaic"),
                                                QStringLiteral("Ripple"), QStringLiteral("Vertical waves"),
                                                QStringLiteral("Horizontal waves"), QStringLiteral("Zigzag"),
                                                QStringLiteral("Twirl"), QStringLiteral("Stripes")});
    DisplacementMapFilterEffectsList->setSelectedIndex(0);
    // Showing this list later means undoing all three settings: with the maximum width still at 0
    // it would stay invisible even when set visible.
    DisplacementMapFilterEffectsList->setEnabled(false);
    DisplacementMapFilterEffectsList->setMaximumWidth(0);
    DisplacementMapFilterEffectsList->setVisible(false);

    PopDisplacementMapFilter_Degree =
        lumivex::panelSlider("PopDisplacementMapFilter_Degree", -kDegreeLimit, kDegreeLimit, 1, 0, parent);

    body->addWidget(new rt::Label(QStringLiteral("Target layer / Effect"), parent));
    body->addWidget(DisplacementMap_ApplyList);
    body->addWidget(DisplacementMapFilterEffectsList);
    lumivex::addCaptioned(body, QStringLiteral("Degree"), PopDisplacementMapFilter_Degree);
    body->addStretch(1);

    connect(DisplacementMap_ApplyList, &rt::List::changed, this,
            [this](int) { DisplacementMapFilterApplyListChange(); });
    connect(DisplacementMapFilterEffectsList, &rt::List::changed, this,
            [this](int) { EffectsDisplacementMapFilter(); });
    lumivex::onDragEnd(PopDisplacementMapFilter_Degree, this, [this] { DisplacementMapFilterFun(false); });
    // The Done button isn't created in this method, so it must exist before the connection is
    // made.
    connect(PopDisplacementMapFilter_Done, &rt::Button::tapped, this,
            [this] { DisplacementMapFilter_Done(); });
}
