/*
 * Builds the controls of the VFX panel inside its scroller and wires them to the handlers. The
 * controls are made with their starting values, then laid out from top to bottom, and connected
 * last, so values set while building do not reach the handlers through these connections. A new
 * preset goes to VFX_Effectschange, while the sliders, the fade and the blend mode share
 * PopVFX_valueChange. The scroller and the Done and Undo buttons must exist before the panel is
 * built.
 */
#include "effects/vfx_layer.h"
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 52;

rt::Slider* amountSlider(const char* name, double value, QWidget* parent) {
    return lumivex::valueSlider(name, 0, 100, 1, value, parent);
}

rt::Label* caption(const char* name, const char* text, QWidget* parent) {
    auto* label = new rt::Label(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    return label;
}

} // namespace

void Lumivex::buildVFXPanel() {
    QVBoxLayout* body = panelBody(PopVFX_Scroller);
    QWidget* parent = PopVFX_Scroller->content();

    PopVFX_EffectsList = new rt::List(parent);
    PopVFX_EffectsList->setObjectName("PopVFX_EffectsList");
    PopVFX_EffectsList->setRowHeight(kRowHeight);
    PopVFX_EffectsList->setItems(lumivex::vfxPresetNames());
    // No preset is chosen at first. The index -1 lies outside the preset range, and vfxDefaults
    // answers null for it.
    PopVFX_EffectsList->setSelectedIndex(-1);

    PopVFX_eye = amountSlider("PopVFX_eye", 65, parent);
    PopVFX_X = amountSlider("PopVFX_X", 0, parent);
    PopVFX_Y = amountSlider("PopVFX_Y", 0, parent);
    PopVFX_Width = amountSlider("PopVFX_Width", 0, parent);
    PopVFX_High = amountSlider("PopVFX_High", 0, parent);
    vfx_lb_x = caption("vfx_lb_x", "X", parent);
    vfx_lb_y = caption("vfx_lb_y", "Y", parent);
    vfx_lb_Width = caption("vfx_lb_Width", "Width", parent);
    vfx_lb_High = caption("vfx_lb_High", "High", parent);

    PopVFX_Fade = lumivex::panelWheel("PopVFX_Fade", parent);
    PopVFX_Fade->setItems(lumivex::vfxFadeNames());
    PopVFX_Fade->setSelectedIndex(0);
    PopVFX_FeedSlider = amountSlider("PopVFX_FeedSlider", 50, parent);
    // Starts disabled because the fade wheel stands at row 0, None, where there is no fade to give
    // an amount to.
    PopVFX_FeedSlider->setEnabled(false);

    PopVFX_BlendMode = new rt::List(parent);
    PopVFX_BlendMode->setObjectName("PopVFX_BlendMode");
    PopVFX_BlendMode->setRowHeight(kRowHeight);
    // The rows come from the bound array. The callback goes back to row 0 whenever it runs, so an
    // old index cannot point past a shorter set of labels.
    BlendModeArray.bind(PopVFX_BlendMode, [this](const QStringList& labels) {
        PopVFX_BlendMode->setItems(labels);
        PopVFX_BlendMode->setSelectedIndex(0);
    });

    lumivex::addCaptioned(body, QStringLiteral("Effects"), PopVFX_EffectsList);
    lumivex::addCaptioned(body, QStringLiteral("Amount"), PopVFX_eye);
    for (auto [label, slider] :
         {std::pair{vfx_lb_x, PopVFX_X}, std::pair{vfx_lb_y, PopVFX_Y}, std::pair{vfx_lb_Width, PopVFX_Width},
          std::pair{vfx_lb_High, PopVFX_High}}) {
        lumivex::addCaptioned(body, label, slider);
    }
    lumivex::addCaptioned(body, QStringLiteral("Fade"), PopVFX_Fade);
    lumivex::addCaptioned(body, QStringLiteral("Fade amount"), PopVFX_FeedSlider);
    lumivex::addCaptioned(body, QStringLiteral("Blend mode"), PopVFX_BlendMode);
    body->addStretch(1);

    connect(PopVFX_EffectsList, &rt::List::changed, this, [this](int) { VFX_Effectschange(); });
    // Sliders report at the end of a drag, so the handler is not run for each step on the way.
    for (rt::Slider* s : {PopVFX_eye, PopVFX_X, PopVFX_Y, PopVFX_Width, PopVFX_High, PopVFX_FeedSlider})
        lumivex::onDragEnd(s, this, [this] { PopVFX_valueChange(false); });
    connect(PopVFX_Fade, &rt::List::changed, this, [this](int) { PopVFX_valueChange(false); });
    connect(PopVFX_BlendMode, &rt::List::changed, this, [this](int) { PopVFX_valueChange(false); });
    connect(PopVFX_Done, &rt::Button::tapped, this, [this] { SetVFXDone(); });
    connect(PopVFX_Undo, &rt::Button::tapped, this, [this] { PopVFXUndo(); });
}
