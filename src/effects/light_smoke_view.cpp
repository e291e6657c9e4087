/*
 * Builds the light and smoke panels from one shared routine driven by the layer's table, then
 * wires each panel's controls to its own handlers. The shared routine creates the widgets and
 * stores them in the app through the table's member pointers. Wiring has to come second, since it
 * reads those same members. A preset choice runs the layer's effects change, while the other
 * controls run its value change with false.
 */
#include "effects/light_smoke.h"
#include "filters/panel_controls.h"
#include "renderers/IconListRenderer.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/text_of.h"

#include <QVBoxLayout>
#include <algorithm>

namespace {

using lumivex::OverlayLayer;

constexpr int kPresetRowHeight = 80;
constexpr int kRowHeight = 52;

rt::Slider* percentSlider(const QString& name, double minimum, double maximum, QWidget* parent) {
    return lumivex::valueSlider(name, minimum, maximum, 1, 0, parent);
}

rt::List* textList(const QString& name, QWidget* parent) {
    auto* list = new rt::List(parent);
    list->setObjectName(name);
    list->setRowHeight(kRowHeight);
    return list;
}

// The widgets get the scroller's content as parent, which owns them; the app's members only point
// at them. Object names come from the layer's folder, such as PopLight_Size.
void buildPanel(Lumivex& app, const OverlayLayer& layer, rt::Scroller* scroller) {
    QVBoxLayout* body = Lumivex::panelBody(scroller);
    QWidget* parent = scroller->content();
    const QString prefix = QStringLiteral("Pop") + QString::fromUtf8(layer.folder);
    const QString folder = QString::fromUtf8(layer.folder);

    auto* presets = new rt::List(parent);
    presets->setObjectName(prefix + "_EffectsList");
    presets->setItemRenderer(new lumivex::IconListRenderer(kPresetRowHeight, presets));
    presets->setRowHeight(kPresetRowHeight);
    std::vector<rt::ListItem> items;
    // Files and labels count from 1 while list indices count from 0, so preset index 4 of the
    // light layer is "Light 5" with the icon Light_05.png.
    for (int n = 1; n <= layer.presetCount; ++n) {
        const QString icon =
            app.installPath(QStringLiteral("assets/thumbs/%1_%2.png").arg(folder).arg(n, 2, 10, QChar('0')));
        items.push_back({QStringLiteral("%1 %2").arg(folder).arg(n), QIcon(icon), {}});
    }
    presets->setItems(items);
    // No preset is chosen at first. The handlers are connected only after this routine returns, so
    // filling the lists here cannot start a build.
    presets->setSelectedIndex(-1);

    // The narrow-canvas Size reaches −100; X and Y let a large picture start left of or above the canvas.
    rt::Slider* size = percentSlider(prefix + "_Size", -100, 200, parent);
    rt::Slider* x = percentSlider(prefix + "_X", -100, 100, parent);
    rt::Slider* y = percentSlider(prefix + "_Y", -100, 100, parent);

    rt::List* rotation = textList(prefix + "_rotation", parent);
    // Each run of the callback replaces the labels and returns the choice to index 0, the entry
    // that turns nothing. The labels must keep the order of `kQuarterTurns`, which is looked up by
    // this list's index.
    app.RotationArray.bind(rotation, [rotation](const QStringList& labels) {
        rotation->setItems(labels);
        rotation->setSelectedIndex(0);
    });
    rt::List* blend = textList(prefix + "_BlendMode", parent);
    QStringList blendLabels;
    // Labels are added in table order, so the selected index can go straight to `overlayBlend`.
    for (rt::BlendMode mode : layer.blends)
        blendLabels << lumivex::textOf(rt::blendModeName(mode));
    blend->setItems(blendLabels);
    blend->setSelectedIndex(0);

    lumivex::addCaptioned(body, QStringLiteral("Effects"), presets);
    lumivex::addCaptioned(body, QStringLiteral("Size"), size);
    lumivex::addCaptioned(body, QStringLiteral("X"), x);
    lumivex::addCaptioned(body, QStringLiteral("Y"), y);
    lumivex::addCaptioned(body, QStringLiteral("Rotation"), rotation);
    lumivex::addCaptioned(body, QStringLiteral("Blend mode"), blend);
    body->addStretch(1);

    // Each table entry names a member of Lumivex, and `app.*` writes to that member of this app.
    // This is what makes PopLight_Size or PopSmoke_Size usable to the rest of the class.
    app.*layer.presets = presets;
    app.*layer.size = size;
    app.*layer.x = x;
    app.*layer.y = y;
    app.*layer.rotation = rotation;
    app.*layer.blend = blend;
}

} // namespace

void Lumivex::buildLightPanel() {
    buildPanel(*this, lumivex::lightLayer(), PopLight_Scroller);
    connect(PopLight_EffectsList, &rt::List::changed, this, [this](int) { Light_Effectschange(); });
    // The braces copy the pointers as they are at this moment, so the loop must follow
    // `buildPanel`, which sets them.
    for (rt::Slider* slider : {PopLight_Size, PopLight_X, PopLight_Y})
        connect(slider, &rt::Slider::changeEnd, this, [this](double) { PopLight_valueChange(false); });
    for (rt::List* list : {PopLight_rotation, PopLight_BlendMode})
        connect(list, &rt::List::changed, this, [this](int) { PopLight_valueChange(false); });
    // Done and Undo are not made by `buildPanel`; they must exist before this method runs.
    connect(PopLight_Done, &rt::Button::tapped, this, [this] { LightDone(); });
    connect(PopLight_Undo, &rt::Button::tapped, this, [this] { PopLightUndo(); });
}

// Only the widget building is shared with the light panel. The connections are written out again
// here, so a change to the wiring of one panel does not reach the other.
void Lumivex::buildSmokePanel() {
    buildPanel(*this, lumivex::smokeLayer(), PopSmoke_Scroller);
    connect(PopSmoke_EffectsList, &rt::List::changed, this, [this](int) { Smoke_Effectschange(); });
    for (rt::Slider* slider : {PopSmoke_Size, PopSmoke_X, PopSmoke_Y})
        connect(slider, &rt::Slider::changeEnd, this, [this](double) { PopSmoke_valueChange(false); });
    for (rt::List* list : {PopSmoke_rotation, PopSmoke_BlendMode})
        connect(list, &rt::List::changed, this, [this](int) { PopSmoke_valueChange(false); });
    connect(PopSmoke_Done, &rt::Button::tapped, this, [this] { SmokeDone(); });
    connect(PopSmoke_Undo, &rt::Button::tapped, this, [this] { PopSmokeUndo(); });
}
