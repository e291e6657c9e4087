/*
 * Holds the constant table that ties each effect panel to its widgets, its entry in the effects
 * list, its filter kind and the members that build and open it. Code that treats the panels alike
 * loops over panelTable, while panelAtEntry and panelOfKind search the same rows for one panel.
 * Both return pointers into the static table, so callers must not delete them.
 */
#include "shell/panel_table.h"

#include "shell/Lumivex.h"

namespace lumivex {

namespace {

// Derives the names and member pointers from the panel's identifier: PopText gives the object name
// "PopText_Done" and the member Lumivex::PopText_Done. A panel whose button fields do not follow
// this pattern will not compile.
#define LUMIVEX_PANEL(P, S, done, entry, kind, build, open, title)                                           \
    PanelRow {                                                                                               \
#P, #S, #P "_Done", #P "_Undo", &Lumivex::P, &Lumivex::S, &Lumivex::P##_Done, &Lumivex::P##_Undo,    \
            DoneKind::done, entry, kind, build, open, title                                                  \
    }

// Keep kEffectPanelCount equal to the number of rows. Too many rows fail to compile, but too few
// leave empty rows with null member pointers, which buildEffectPanels would write through. Entries
// need not be contiguous: no row has entry 15. GlowEasyFilter carries the kind Glow, while
// PopGlowFilter carries GradientGlow.
const std::array<PanelRow, kEffectPanelCount> kPanels{{
    LUMIVEX_PANEL(PopText, PopText_Scroller, Operation, 0, std::nullopt, &Lumivex::buildTextPanel,
                  &Lumivex::openTextPanel, {}),
    LUMIVEX_PANEL(PopTextureFilter, PopTexture_Scroller, Operation, 1, std::nullopt,
                  &Lumivex::buildTexturePanel, &Lumivex::openTexturePanel, {}),
    LUMIVEX_PANEL(PopBevelFilter, PopBevel_Scroller, Inline, 2, FilterKind::Bevel, &Lumivex::buildBevelPanel,
                  &Lumivex::openBevelPanel, {}),
    LUMIVEX_PANEL(PopDropShadowFilter, PopDropShadow_Scroller, Inline, 3, FilterKind::DropShadow,
                  &Lumivex::buildShadowPanel, &Lumivex::openShadowPanel, {}),
    LUMIVEX_PANEL(GlowEasyFilter, GlowEasy_Scroller, Inline, 4, FilterKind::Glow, &Lumivex::buildStrokePanel,
                  &Lumivex::openStrokePanel, {}),
    LUMIVEX_PANEL(PopBlurFilter, PopBlur_Scroller, Inline, 5, FilterKind::Blur, &Lumivex::buildBlurPanel,
                  &Lumivex::openBlurPanel, {}),
    LUMIVEX_PANEL(PopColorMatrixFilter, PopColorMatrix_Scroller, Inline, 6, FilterKind::ColorMatrix,
                  &Lumivex::buildColorMatrixPanel, &Lumivex::openColorMatrixPanel, {}),
    LUMIVEX_PANEL(PopConvolutionFilter, PopConvolution_Scroller, Inline, 7, FilterKind::Convolution,
                  &Lumivex::buildConvolutionPanel, &Lumivex::openConvolutionPanel, {}),
    LUMIVEX_PANEL(PopGradientBevelFilter, PopGradient_Scroller, Inline, 8, FilterKind::GradientBevel,
                  &Lumivex::buildGradientBevelPanel, &Lumivex::openGradientBevelPanel, {}),
    LUMIVEX_PANEL(PopGlowFilter, PopGlow_Scroller, Inline, 9, FilterKind::GradientGlow,
                  &Lumivex::buildGradientGlowPanel, &Lumivex::openGradientGlowPanel, {}),
    LUMIVEX_PANEL(PopDisplacementMapFilter, PopDisplacement_Scroller, Operation, 10,
                  FilterKind::DisplacementMap, &Lumivex::buildDistortPanel,
                  &Lumivex::DisplacementMapFilter_Open, {}),
    LUMIVEX_PANEL(PopVFX, PopVFX_Scroller, Operation, 11, std::nullopt, &Lumivex::buildVFXPanel,
                  &Lumivex::openVFXPanel, {}),
    LUMIVEX_PANEL(PopSmoke, PopSmoke_Scroller, Operation, 12, std::nullopt, &Lumivex::buildSmokePanel,
                  &Lumivex::openSmokePanel, {}),
    LUMIVEX_PANEL(PopLight, PopLight_Scroller, Operation, 13, std::nullopt, &Lumivex::buildLightPanel,
                  &Lumivex::openLightPanel, {}),
    LUMIVEX_PANEL(PopImport, PopImport_Scroller, Operation, 14, std::nullopt, &Lumivex::buildImportPanel,
                  nullptr, "Import Photo"),
    LUMIVEX_PANEL(PopHDR, PopHDR_Scroller, Operation, 16, std::nullopt, &Lumivex::buildHDRPanel,
                  &Lumivex::openHDRPanel, {}),
}};

#undef LUMIVEX_PANEL

} // namespace

const std::array<PanelRow, kEffectPanelCount>& panelTable() {
    return kPanels;
}

// Compares the stored entry instead of indexing the array, because the two differ after the gap:
// entry 16 is at index 15, and entry 15 gives null.
const PanelRow* panelAtEntry(int entry) {
    for (const PanelRow& row : kPanels)
        if (row.entry == entry) return &row;
    return nullptr;
}

// An empty optional never equals a kind, so rows without one, such as PopText, are passed over.
const PanelRow* panelOfKind(FilterKind kind) {
    for (const PanelRow& row : kPanels)
        if (row.kind == kind) return &row;
    return nullptr;
}

} // namespace lumivex
