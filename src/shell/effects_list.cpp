#include "effects/light_smoke.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shell/Lumivex.h"
#include "shell/build_settings.h"

#include <array>

namespace {

const QColor kNormalTone(0x666666);

// What a panel entry does when its panel opens: the panel's own opening state, title included.
using Opening = void (*)(Lumivex&);

struct PanelEntry {
    rt::PopUpPanel* Lumivex::*panel;
    const char* title;
    Opening opening; // null: only the title, for panels whose controls are not built yet
};

void openTextPanel(Lumivex& app) {
    app.PopTextFun(false);
    app.status_text->setText(QStringLiteral("Text"));
    // After the reformat: the text keeps its last font until the next change in the panel.
    app.PopText_Fontname->setSelectedIndex(0);
}

void openAboutWindow(Lumivex& app) {
    app.PopAboutOpen();
}

void mergeAllLayers(Lumivex& app) {
    app.DuplicateLayer();
}

void openTexturePanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Textures"));
    app.Texture_ApplyList->setSelectedIndex(0);
    for (QWidget* control : std::initializer_list<QWidget*>{
             app.TextureList, app.PopTextureFilter_value, app.PopTextureFilter_Size,
             app.PopTextureFilter_EffectsList, app.PopTextureFilter_BlendMode})
        control->setEnabled(false);
}

void openSmokePanel(Lumivex& app) {
    lumivex::openOverlayPanel(app, lumivex::smokeLayer());
}

void openLightPanel(Lumivex& app) {
    lumivex::openOverlayPanel(app, lumivex::lightLayer());
}

void openBlurPanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Blur"));
    app.BlurFilter_ApplyList->setSelectedIndex(0);
    app.BlurXSlider->setEnabled(false);
    app.BlurYSlider->setEnabled(false);
}

void openColorMatrixPanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Color Adjustments"));
    app.ColorMatrix_ApplyList->setSelectedIndex(0);
    app.List_EffectsColorMatrixFilter->setEnabled(false);
    app.List_EffectsColorMatrixFilter->setSelectedIndex(0);
    app.ColorMatrixFilter_value->setEnabled(false);
    app.ColorMatrixFilter_contrast->setEnabled(false);
}

void openConvolutionPanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Filters"));
    app.Convolution_ApplyList->setSelectedIndex(0);
    app.ConvolutionFilter_value->setEnabled(false);
    app.List_EffectsConvolutionFilter->setEnabled(false);
    app.List_EffectsConvolutionFilter->setSelectedIndex(0);
}

void openDistortPanel(Lumivex& app) {
    app.DisplacementMapFilter_Open();
}

void openBevelPanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Bevel"));
    app.PopBevelFilter_ApplyList->setSelectedIndex(0);
    for (QWidget* control : std::initializer_list<QWidget*>{
             app.PopBevelFilter_Distance, app.PopBevelFilter_blur, app.PopBevelFilter_Angle,
             app.PopBevelFilter_Alpha, app.PopBevelFilter_color_A, app.PopBevelFilter_color_B})
        control->setEnabled(false);
}

void openShadowPanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Shadow"));
    app.PopDropShadow_ApplyList->setSelectedIndex(0);
    for (QWidget* control : std::initializer_list<QWidget*>{
             app.PopDropShadowFilter_Distance, app.PopDropShadowFilter_blur, app.PopDropShadowFilter_Angle,
             app.PopDropShadowFilter_Alpha, app.PopDropShadowFilter_color_A})
        control->setEnabled(false);
}

void openStrokePanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Stroke"));
    app.GlowEasy_ApplyList->setSelectedIndex(0);
    for (rt::Slider* slider :
         {app.GlowEasy_strength, app.GlowEasy_blurX, app.GlowEasy_blurY, app.GlowEasy_Alpha})
        slider->setEnabled(false);
}

void openHDRPanel(Lumivex& app) {
    app.openHDRPanel();
}

void openGradientBevelPanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Gradient"));
    app.PopGradientBevelFilter_ApplyList->setSelectedIndex(0);
    for (rt::Slider* slider : {app.PopGradientBevelFilter_Distance, app.PopGradientBevelFilter_Angle,
                               app.PopGradientBevelFilter_blur, app.PopGradientBevelFilter_Alpha,
                               app.PopGradientBevelFilter_Ratios_A, app.PopGradientBevelFilter_Ratios_B,
                               app.PopGradientBevelFilter_Ratios_C, app.PopGradientBevelFilter_Ratios_D})
        slider->setEnabled(false);
}

void openGradientGlowPanel(Lumivex& app) {
    app.status_text->setText(QStringLiteral("Glow"));
    app.PopGlowFilter_ApplyList->setSelectedIndex(0);
    for (rt::Slider* slider :
         {app.PopGlowFilter_Distance, app.PopGlowFilter_Angle, app.PopGlowFilter_blur,
          app.PopGlowFilter_Alpha, app.PopGlowFilter_Ratios_A, app.PopGlowFilter_Ratios_B,
          app.PopGlowFilter_Ratios_C, app.PopGlowFilter_Ratios_D})
        slider->setEnabled(false);
}

// Indexed by effects-list entry; entries 15 and 17 to 19 open no panel.
const std::array<PanelEntry, 20> kEntries{{
    {&Lumivex::PopText, "Text", openTextPanel},
    {&Lumivex::PopTextureFilter, "Textures", openTexturePanel},
    {&Lumivex::PopBevelFilter, "Bevel", openBevelPanel},
    {&Lumivex::PopDropShadowFilter, "Shadow", openShadowPanel},
    {&Lumivex::GlowEasyFilter, "Stroke", openStrokePanel},
    {&Lumivex::PopBlurFilter, "Blur", openBlurPanel},
    {&Lumivex::PopColorMatrixFilter, "Color Adjustments", openColorMatrixPanel},
    {&Lumivex::PopConvolutionFilter, "Filters", openConvolutionPanel},
    {&Lumivex::PopGradientBevelFilter, "Gradient", openGradientBevelPanel},
    {&Lumivex::PopGlowFilter, "Glow", openGradientGlowPanel},
    {&Lumivex::PopDisplacementMapFilter, "Distort", openDistortPanel},
    {&Lumivex::PopVFX, "VFX Effects", nullptr},
    {&Lumivex::PopSmoke, "Smoke Effects", openSmokePanel},
    {&Lumivex::PopLight, "Light Effects", openLightPanel},
    {&Lumivex::PopImport, "Import Photo", nullptr},
    {nullptr, nullptr, mergeAllLayers},
    {&Lumivex::PopHDR, "HDR Effects", openHDRPanel},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, openAboutWindow},
}};

constexpr int kShareEntry = 17;
constexpr int kStoreEntry = 18;

} // namespace

void Lumivex::Main_EffectsListChange() {
    const int entry = EffectsList->selectedIndex();
    if (entry < 0 || entry >= static_cast<int>(kEntries.size())) return;
    if (!MainSpriteBitmap) {
        status_text->setText(QStringLiteral("Tap on Open to import the photo"), QColor(0xff6666));
        EffectsList->setSelectedIndex(-1);
        return;
    }
    status_text->setColor(kNormalTone);

    const PanelEntry& row = kEntries[static_cast<std::size_t>(entry)];
    if (row.panel) {
        rt::PopUpPanel* panel = this->*row.panel;
        if (panel->isOpen()) return; // the entry stays selected and no scroller moves
        panel->setOpen(true);
        if (row.opening)
            row.opening(*this);
        else
            status_text->setText(QString::fromUtf8(row.title));
    } else if (entry == kShareEntry) {
        services.share->share(QStringLiteral("#Lumivex is a powerful photo editor app to try! ") +
                                  lumivex::buildSettings().webAddress + QStringLiteral(" "),
                              QStringLiteral("Lumivex"), QStringLiteral("Share:"));
    } else if (entry == kStoreEntry) {
        services.storeLinks->open(QStringLiteral("market://details?id=") +
                                  lumivex::buildSettings().companionStoreId);
    } else if (row.opening) {
        row.opening(*this);
    }

    EffectsList->setSelectedIndex(-1);
    ScrollBarTop();
}

void Lumivex::ScrollBarTop() {
    for (rt::Scroller* scroller :
         {PopText_Scroller, PopTexture_Scroller, PopDisplacement_Scroller, PopGradient_Scroller,
          PopGlow_Scroller, PopDropShadow_Scroller, PopConvolution_Scroller, PopColorMatrix_Scroller,
          PopBlur_Scroller, PopBevel_Scroller, GlowEasy_Scroller, PopHDR_Scroller, PopVFX_Scroller,
          PopLight_Scroller, PopSmoke_Scroller, PopImport_Scroller}) {
        if (scroller) scroller->scrollToTop();
    }
}

void Lumivex::CloseAllPop() {
    for (rt::PopUpPanel* panel :
         {PopTextureFilter, PopDisplacementMapFilter, PopGradientBevelFilter, PopGlowFilter,
          PopDropShadowFilter, PopConvolutionFilter, PopColorMatrixFilter, PopBlurFilter, PopBevelFilter,
          PopText, GlowEasyFilter, PopHDR, PopVFX, PopSmoke, PopLight, PopImport}) {
        if (panel) panel->setOpen(false);
    }
}
