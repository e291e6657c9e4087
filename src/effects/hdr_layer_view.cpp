/*
 * Creates the HDR panel's controls and connects them to the rebuild methods. A preset choice goes
 * through HDR_Effectschange, which resets the other controls before rebuilding; the sliders and
 * the fade wheel call PopHDR_valueChange directly. All of these refresh the preview only, and the
 * Done button leads to the full-size build.
 */
#include "effects/fade_masks.h"
#include "effects/hdr_layer.h"
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"

#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 52;

// A name's position is the preset index handed to hdrDefaults, hdrValues and hdrLook, so
// reordering the names would attach them to other looks. Too many names fail to compile, but a
// missing one becomes a null pointer and an empty row.
const char* const kPresetNames[lumivex::kHdrPresetCount] = {"Vivid",
                                                            "Vivid Inverse",
                                                            "Crisp",
                                                            "Glow Edges",
                                                            "Deep",
                                                            "Deep Inverse",
                                                            "Warm Tone",
                                                            "Grit",
                                                            "Grit Light",
                                                            "Dramatic",
                                                            "Contrast",
                                                            "Streak",
                                                            "Streak Hi",
                                                            "Bright Tint",
                                                            "Soft Tint",
                                                            "Colour Split",
                                                            "Colour Split Inverse"};

rt::Slider* slider(const char* name, double minimum, double maximum, double value, QWidget* parent) {
    return lumivex::valueSlider(name, minimum, maximum, 1, value, parent);
}

} // namespace

void Lumivex::buildHDRPanel() {
    QVBoxLayout* body = panelBody(PopHDR_Scroller);
    QWidget* parent = PopHDR_Scroller->content();

    PopHDR_EffectsList = new rt::List(parent);
    PopHDR_EffectsList->setObjectName("PopHDR_EffectsList");
    PopHDR_EffectsList->setRowHeight(kRowHeight);
    QStringList presets;
    for (const char* name : kPresetNames)
        presets << QString::fromUtf8(name);
    PopHDR_EffectsList->setItems(presets);
    // Index 0 is already a real preset, so "nothing chosen" has to be -1.
    PopHDR_EffectsList->setSelectedIndex(-1);

    // The same range and starting values as a default HdrDefaults; choosing a preset may move the
    // range later.
    PopHDR_Brightness = slider("PopHDR_Brightness", 10, 100, 20, parent);
    PopHDR_Contrast = slider("PopHDR_Contrast", -100, 100, 0, parent);
    PopHDR_Blur = slider("PopHDR_Blur", 0, 100, 50, parent);
    PopHDR_AlphaA = slider("PopHDR_AlphaA", 0, 100, 100, parent);
    PopHDR_AlphaB = slider("PopHDR_AlphaB", 0, 100, 100, parent);

    PopHDR_Fade = new rt::WheelList(parent);
    PopHDR_Fade->setObjectName("PopHDR_Fade");
    PopHDR_Fade->setRowHeight(kRowHeight);
    // Row numbers are used as mask indices without conversion, so row 0 has to stay the entry for
    // no fade.
    PopHDR_Fade->setItems(lumivex::fadeMaskNames());
    PopHDR_Fade->setSelectedIndex(0);
    PopHDR_FeedSlider = slider("PopHDR_FeedSlider", 0, 100, 0, parent);
    // Matches the wheel's row 0; PopHDR_valueChange enables the slider once another row is
    // selected.
    PopHDR_FeedSlider->setEnabled(false);

    lumivex::addCaptioned(body, QStringLiteral("Effects"), PopHDR_EffectsList);
    lumivex::addCaptioned(body, QStringLiteral("Brightness"), PopHDR_Brightness);
    lumivex::addCaptioned(body, QStringLiteral("Contrast"), PopHDR_Contrast);
    lumivex::addCaptioned(body, QStringLiteral("Blur"), PopHDR_Blur);
    lumivex::addCaptioned(body, QStringLiteral("Top layer opacity"), PopHDR_AlphaA);
    lumivex::addCaptioned(body, QStringLiteral("Lower layer opacity"), PopHDR_AlphaB);
    lumivex::addCaptioned(body, QStringLiteral("Fade"), PopHDR_Fade);
    lumivex::addCaptioned(body, QStringLiteral("Fade amount"), PopHDR_FeedSlider);
    body->addStretch(1);

    // The index in the signal is ignored, because HDR_Effectschange reads the selection from the
    // list itself.
    connect(PopHDR_EffectsList, &rt::List::changed, this, [this](int) { HDR_Effectschange(); });
    // Even an opacity or fade amount change rebuilds everything, with a new snapshot. The fade is
    // multiplied into the pixels, so a smaller amount cannot be reached from a buffer that is
    // already masked.
    for (rt::Slider* s :
         {PopHDR_Brightness, PopHDR_Contrast, PopHDR_Blur, PopHDR_AlphaA, PopHDR_AlphaB, PopHDR_FeedSlider})
        connect(s, &rt::Slider::changeEnd, this, [this](double) { PopHDR_valueChange(false); });
    // Goes through the full rebuild rather than HDRListFadeCh, which would lay the new mask over
    // the old one.
    connect(PopHDR_Fade, &rt::List::changed, this, [this](int) { PopHDR_valueChange(false); });
    // The Done and Undo buttons are not created here and must exist before this method runs; Qt
    // makes no connection from a null sender.
    connect(PopHDR_Done, &rt::Button::tapped, this, [this] { PopHDRDone(); });
    connect(PopHDR_Undo, &rt::Button::tapped, this, [this] { PopHDRUndo(); });
}
