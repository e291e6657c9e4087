/*
 * Builds the text panel: creates its controls, lays them out from top to bottom, then connects
 * them. Changes to font, size, spacing and style go to PopTextFun(false), and Done calls it with
 * true. Rotation and blend mode go to PopText_BlendModeChange instead. The scroller and the Done
 * and Undo buttons are not created here, so they must exist before buildTextPanel runs.
 */
#include "filters/panel_controls.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CheckBox.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/shared_label_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The numbers pass through unchanged in the caller's own units; nothing is converted to a
// percentage.
rt::Slider* percentSlider(const char* name, double minimum, double maximum, double step, double value,
                          QWidget* parent) {
    return lumivex::valueSlider(name, minimum, maximum, step, value, parent);
}

rt::CheckBox* styleBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new rt::CheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(name);
    return box;
}

} // namespace

void Lumivex::buildTextPanel() {
    QVBoxLayout* body = panelBody(PopText_Scroller);
    QWidget* parent = PopText_Scroller->content();

    // Starts on row 0, "Default font". While that row is selected, PopText_BlendModeChange asks
    // for a font instead of turning the text.
    PopText_Fontname = lumivex::sharedLabelList("PopText_Fontname", FontArray, parent);
    PopText_FontSize = percentSlider("PopText_FontSize", 1, 50, 1, 10, parent);
    // Half steps from 0 to 10, starting with no extra spacing.
    PopText_Spacing = percentSlider("PopText_Spacing", 0, 10, 0.5, 0, parent);
    PopText_Bold = styleBox("PopText_Bold", "Bold", parent);
    PopText_Italic = styleBox("PopText_Italic", "Italic", parent);
    PopText_Underline = styleBox("PopText_Underline", "Underline", parent);
    PopText_color = new rt::Swatch(parent);
    PopText_color->setObjectName("PopText_color");
    PopText_color->setRgb(0xFFFFFF);
    // The row order matters: PopText_BlendModeChange uses the index to pick the turn, so row 2,
    // "90 Right", means +90 degrees.
    PopText_rotation = lumivex::sharedLabelList("PopText_rotation", RotationArray, parent);
    PopText_BlendMode = lumivex::sharedLabelList("PopText_BlendMode", BlendModeArray, parent);

    lumivex::addCaptioned(body, QStringLiteral("Font"), PopText_Fontname);
    lumivex::addCaptioned(body, QStringLiteral("Size"), PopText_FontSize);
    lumivex::addCaptioned(body, QStringLiteral("Spacing"), PopText_Spacing);
    auto* styles = new QHBoxLayout;
    styles->addWidget(PopText_Bold);
    styles->addWidget(PopText_Italic);
    styles->addWidget(PopText_Underline);
    body->addLayout(styles);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new rt::Label(QStringLiteral("Color"), parent));
    colourRow->addWidget(PopText_color);
    colourRow->addStretch(1);
    body->addLayout(colourRow);
    lumivex::addCaptioned(body, QStringLiteral("Rotation"), PopText_rotation);
    lumivex::addCaptioned(body, QStringLiteral("Blend mode"), PopText_BlendMode);
    // Takes up the spare height, so the controls stay together at the top.
    body->addStretch(1);

    connect(PopText_Fontname, &rt::List::changed, this, [this](int) { PopTextFun(false); });
    // Tied to changeEnd, so the text is reworked when a slider change finishes.
    connect(PopText_FontSize, &rt::Slider::changeEnd, this, [this](double) { PopTextFun(false); });
    connect(PopText_Spacing, &rt::Slider::changeEnd, this, [this](double) { PopTextFun(false); });
    for (rt::CheckBox* box : {PopText_Bold, PopText_Italic, PopText_Underline})
        connect(box, &rt::CheckBox::changed, this, [this](bool) { PopTextFun(false); });
    connect(PopText_color, &rt::Swatch::tapped, this, [this] { FontColor_Open(); });
    // Both lists share one handler because it reads both selections itself, so a change in either
    // applies the pair. It does nothing until a text layer exists.
    connect(PopText_rotation, &rt::List::changed, this, [this](int) { PopText_BlendModeChange(); });
    connect(PopText_BlendMode, &rt::List::changed, this, [this](int) { PopText_BlendModeChange(); });
    connect(PopText_Done, &rt::Button::tapped, this, [this] { PopTextFun(true); });
    connect(PopText_Undo, &rt::Button::tapped, this, [this] { PopTextFunUndo(); });
}
