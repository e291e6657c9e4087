/*
 * Checks the stroke panel, which draws its stroke as a glow filter on the preview and document
 * copies of the chosen layer. A choice writes strength and both blurs before it looks for the
 * layer, and alpha after it, so a refusal leaves a mixture of new and former values. Sliders are
 * live while a target is accepted, but the colour swatch works at any time, even with no target.
 * Layers, states and most refusal texts come from the helpers shared with the shadow panel.
 */
#include "Windows/FilterColorWindow.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"
#include "shadow_layers.h"

namespace {

using fixtures::OpenPhotoApp;
using namespace layer_panels;

// Row of EffectsList that opens the stroke panel.
constexpr int kStrokeEntry = 4;

// Strength, horizontal blur, vertical blur, alpha: the expected vectors below rely on this order.
std::vector<rt::Slider*> sliders(Lumivex& a) {
    return {a.GlowEasy_strength, a.GlowEasy_blurX, a.GlowEasy_blurY, a.GlowEasy_Alpha};
}

std::vector<double> values(Lumivex& a) {
    std::vector<double> out;
    for (rt::Slider* s : sliders(a))
        out.push_back(s->value());
    return out;
}

bool slidersEnabled(Lumivex& a, bool enabled) {
    for (rt::Slider* s : sliders(a))
        if (s->isEnabled() != enabled) return false;
    return true;
}

// Target 1 departs from the shared refusal texts: no trailing blank.
std::string choiceRefusal(int target) {
    return target == 1 ? "No Photo Available" : kChoiceRefusals[static_cast<std::size_t>(target - 1)];
}

class StrokeTargets : public testing::TestWithParam<TargetRow> {};

TEST_P(StrokeTargets, ChoiceWritesDefaultsAndLaysTheGlowOfItsLayer) {
    const TargetRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    const Measures m = prepare(f, row.target, row.state);
    f.select("EffectsList", kStrokeEntry);
    // 0.5 is none of the defaults, so each slider shows whether the choice wrote it.
    for (rt::Slider* s : sliders(a))
        s->setValue(0.5);
    a.GlowEasy_color_A->setRgb(0x00FF00);
    f.select("GlowEasy_ApplyList", row.target);

    const std::size_t i = static_cast<std::size_t>(row.target - 1);
    const rt::FilterList& previewList = *fixtures::styleLayer(a, row.target).previewList;
    const rt::FilterList& documentList = *fixtures::styleLayer(a, row.target).documentList;
    // Holds in all three layer states, since a refusal disables the sliders but not the swatch.
    EXPECT_TRUE(a.GlowEasy_color_A->isEnabled());
    if (row.state == Layer::Absent) {
        EXPECT_EQ(f.status(), choiceRefusal(row.target) + " #ff6666");
        EXPECT_TRUE(slidersEnabled(a, false));
        // Strength and blurs are written before the checks, Alpha only after them.
        EXPECT_EQ(values(a), (std::vector<double>{30, 30, 30, 0.5}));
        EXPECT_TRUE(previewList.empty());
        return;
    }
    const bool text = row.target == 3;
    EXPECT_TRUE(slidersEnabled(a, true));
    // The text has defaults of its own; the other six targets share the thirties.
    const std::vector<double> defaults =
        text ? std::vector<double>{200, 5, 5, 0.7} : std::vector<double>{30, 30, 30, 0.7};
    EXPECT_EQ(values(a), defaults);
    // The choice is accepted on the preview half alone, but the apply finds the layer incomplete
    // and must leave both lists empty.
    if (row.state == Layer::PreviewOnly) {
        EXPECT_EQ(f.status(), std::string(kApplyRefusals[i]) + " #666666");
        EXPECT_TRUE(previewList.empty());
        EXPECT_TRUE(documentList.empty());
        return;
    }
    EXPECT_EQ(f.status(), "Stroke #666666");
    // Moves one blur away from the other, so a mix-up of the two axes would show, and uses a
    // fraction to see whether it survives.
    f.slide("GlowEasy_blurX", 12.5);
    const auto* preview = only<rt::GlowFilter>(previewList);
    const auto* document = only<rt::GlowFilter>(documentList);
    ASSERT_TRUE(preview && document);
    // Photo and texture take the slider value as it is, 30. The others divide it by 100: 30 gives
    // 0.3, and the text's 200 gives 2.
    const double strength = row.target <= 2 ? 30 : text ? 2 : 0.3;
    const double blurY = text ? 5 : 30;
    for (const rt::GlowFilter* filter : {preview, document}) {
        EXPECT_EQ(filter->color, 0x00FF00u);
        EXPECT_DOUBLE_EQ(filter->alpha, 0.7);
        EXPECT_DOUBLE_EQ(filter->strength, strength);
        EXPECT_EQ(filter->quality, 3);
        // The text alone is stroked on the outside; VFX, light and smoke get an inner glow here,
        // unlike their outer shadow.
        EXPECT_EQ(filter->inner, !text);
        EXPECT_FALSE(filter->knockout);
    }
    // No fraction is dropped from a blur.
    EXPECT_DOUBLE_EQ(document->blurX, 12.5);
    // 12.5 becomes 8.4375 at the canvas scale of 0.675, and 3.125 for the import, whose scale is
    // 0.25.
    EXPECT_DOUBLE_EQ(preview->blurX, 12.5 * m.scale);
    EXPECT_DOUBLE_EQ(document->blurY, blurY);
    EXPECT_DOUBLE_EQ(preview->blurY, blurY * m.scale);
    EXPECT_TRUE(only<rt::GlowFilter>(fixtures::styleLayer(a, row.target).document->filters()));
}

INSTANTIATE_TEST_SUITE_P(Targets, StrokeTargets, testing::ValuesIn(allRows()), rowName);

TEST(StrokePanel, OpensAtTargetZeroWithSlidersDisabledAndTheSwatchLive) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    // Target and alpha slider are set up wrongly on purpose, so that opening has something to
    // reset.
    a.GlowEasy_ApplyList->setSelectedIndex(2);
    a.GlowEasy_Alpha->setEnabled(true);
    f.select("EffectsList", kStrokeEntry);
    EXPECT_TRUE(a.GlowEasyFilter->isOpen());
    EXPECT_EQ(f.status(), "Stroke #666666");
    EXPECT_EQ(a.GlowEasy_ApplyList->selectedIndex(), 0);
    EXPECT_TRUE(slidersEnabled(a, false));
    EXPECT_TRUE(a.GlowEasy_color_A->isEnabled());

    // At target 0 a committed colour only writes the title.
    a.status_text->setText("x", QColor(0xff6666));
    a.GlowEasyColor_Close(rt::ModalResult{true, 0, {QVariant(0xABCDEFu)}});
    EXPECT_EQ(a.GlowEasy_color_A->rgb(), 0xABCDEFu);
    EXPECT_EQ(f.status(), "Stroke #666666");
    EXPECT_TRUE(a.EditdisplayBitmap_myFilters.empty());
}

TEST(StrokePanel, ARefusalAfterAnAcceptedTargetLeavesThirtiesAndTheFormerAlpha) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.addTextLayer();
    f.select("EffectsList", kStrokeEntry);
    f.select("GlowEasy_ApplyList", 3);
    // Differs from the default 0.7, so the value left after the refusal can be told from a
    // rewritten one.
    f.slide("GlowEasy_Alpha", 0.4);
    f.select("GlowEasy_ApplyList", 4);
    EXPECT_EQ(f.status(), "VFX Layer is not available yet. #ff6666");
    // The text's 200, 5 and 5 have been overwritten with thirties, while alpha still holds the
    // slid value because the refusal came first.
    EXPECT_EQ(values(a), (std::vector<double>{30, 30, 30, 0.4}));
    EXPECT_TRUE(slidersEnabled(a, false));
    // The text keeps its glow; a committed colour shows the refusal of the apply in the title tone.
    EXPECT_EQ(a.TextField_Large_StyleFilters.size(), 1u);
    // The refused target stays selected, so the commit runs an apply for VFX, whose message has no
    // full stop.
    a.GlowEasyColor_Close(rt::ModalResult{true, 0, {QVariant(0x112233u)}});
    EXPECT_EQ(f.status(), "VFX Layer is not available yet #666666");
}

TEST(StrokePanel, PhotoTextureAndPhotoAgainLeaveOneGlowLastInEachList) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    prepare(f, 2, Layer::Complete);
    // An old glow sits ahead of a colour matrix. The new glow must replace it and go to the end,
    // leaving the matrix first.
    a.MainSpriteBitmap_myFilters = {rt::GlowFilter{}, rt::ColorMatrixFilter{}};
    f.select("EffectsList", kStrokeEntry);
    f.select("GlowEasy_ApplyList", 1);
    f.slide("GlowEasy_strength", 90);
    f.select("GlowEasy_ApplyList", 2);
    f.select("GlowEasy_ApplyList", 1);
    ASSERT_EQ(a.MainSpriteBitmap_myFilters.size(), 2u);
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters[0].is<rt::ColorMatrixFilter>());
    // Choosing the photo again brings back the default strength in place of the 90 set before.
    EXPECT_DOUBLE_EQ(a.MainSpriteBitmap_myFilters[1].as<rt::GlowFilter>()->strength, 30);
    EXPECT_EQ(a.EditdisplayBitmap_myFilters.size(), 1u);
    // Returning to the photo does not take the glow off the texture.
    EXPECT_EQ(a.TextureBitmap_Small_myFilters.size(), 1u);
}

TEST(StrokePanel, ColourWindowWithoutCommitChangesNothingAndUndoTakesTheGlowOff) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", kStrokeEntry);
    f.select("GlowEasy_ApplyList", 1);
    const unsigned before = a.GlowEasy_color_A->rgb();
    // An unconfirmed result is dropped, colour and all; the confirmed one after it recolours the
    // glow on display.
    a.GlowEasyColor_Close(rt::ModalResult{false, 0, {QVariant(0x000001u)}});
    EXPECT_EQ(a.GlowEasy_color_A->rgb(), before);
    a.GlowEasyColor_Close(rt::ModalResult{true, 0, {QVariant(0x0A0B0Cu)}});
    EXPECT_EQ(a.EditdisplayBitmap->filters().front().as<rt::GlowFilter>()->color, 0x0A0B0Cu);

    f.tap("GlowEasyFilter_Done");
    EXPECT_FALSE(a.GlowEasyFilter->isOpen());
    EXPECT_EQ(a.MainSpriteBitmap->filters().size(), 1u);
    // The glow kept by Done can still be undone in a later opening, before any target has been
    // chosen there.
    f.select("EffectsList", kStrokeEntry);
    f.tap("GlowEasyFilter_Undo");
    EXPECT_FALSE(a.GlowEasyFilter->isOpen());
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.empty());
    EXPECT_TRUE(a.EditdisplayBitmap->filters().empty());
}

} // namespace

namespace {

TEST(StrokePanel, SwatchOpensItsOneColourWindowEvenWithoutATarget) {
    fixtures::OpenPhotoApp f;
    Lumivex& a = f.app();
    a.GlowEasy_color_A->setRgb(0x0A0B0C);
    f.select("EffectsList", kStrokeEntry);
    // Unlike the shadow panel's swatch, this one accepts the tap straight after opening, at target
    // 0.
    f.tap("GlowEasy_color_A");
    auto* window = dynamic_cast<FilterColorWindow*>(rt::ModalWindow::topmost(f.host().stage()));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), "GlowEasy_Color");
    EXPECT_EQ(window->MainColor[0], 0x0A0B0Cu);
    // Confirms without moving a slider, so the colour must come back unchanged; with no target the
    // status keeps the title.
    window->Dook();
    f.host().settle();
    EXPECT_EQ(a.GlowEasy_color_A->rgb(), 0x0A0B0Cu);
    EXPECT_EQ(f.status(), "Stroke #666666");
}

} // namespace
