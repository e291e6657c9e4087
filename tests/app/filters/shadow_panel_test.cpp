/*
 * Runs the drop shadow panel against the seven layers and checks what a target choice, a slider
 * move, a colour commit, Done and Undo leave behind. A choice first tests whether the layer is
 * there, then writes the default slider values and applies the shadow to the preview and document
 * lists; the apply makes a check of its own and can still refuse. Expected sizes come from the
 * measures that the shared prepare helper returns for the target. The layer must be prepared and
 * the panel opened before the target is chosen.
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

// Row of EffectsList that opens the shadow panel.
constexpr int kShadowEntry = 3;

// Distance, blur, angle, alpha: the former and default vectors below are written in this order.
std::vector<rt::Slider*> sliders(Lumivex& a) {
    return {a.PopDropShadowFilter_Distance, a.PopDropShadowFilter_blur, a.PopDropShadowFilter_Angle,
            a.PopDropShadowFilter_Alpha};
}

std::vector<double> values(Lumivex& a) {
    std::vector<double> out;
    for (rt::Slider* s : sliders(a))
        out.push_back(s->value());
    return out;
}

// Controls enabled or not, the swatch with the sliders.
bool controlsEnabled(Lumivex& a, bool enabled) {
    for (rt::Slider* s : sliders(a))
        if (s->isEnabled() != enabled) return false;
    return a.PopDropShadowFilter_color_A->isEnabled() == enabled;
}

class ShadowTargets : public testing::TestWithParam<TargetRow> {};

TEST_P(ShadowTargets, ChoiceWritesDefaultsAndLaysTheShadowOfItsLayer) {
    const TargetRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    const Measures m = prepare(f, row.target, row.state);
    f.select("EffectsList", kShadowEntry);
    // Set after opening and before the choice, and different from all four defaults, so a refused
    // choice can be seen to leave the sliders alone.
    const std::vector<double> former{3, 4.5, 45, 0.25};
    for (std::size_t k = 0; k < former.size(); ++k)
        sliders(a)[k]->setValue(former[k]);
    // A colour picked for the test, so that finding it in the filters proves the shadow is
    // coloured from the swatch.
    a.PopDropShadowFilter_color_A->setRgb(0x123456);
    f.select("PopDropShadow_ApplyList", row.target);

    // The refusal tables start at target 1, hence the shift by one.
    const std::size_t i = static_cast<std::size_t>(row.target - 1);
    const rt::FilterList& previewList = *fixtures::styleLayer(a, row.target).previewList;
    const rt::FilterList& documentList = *fixtures::styleLayer(a, row.target).documentList;
    // A missing layer is refused at the choice, in the alert tone and before any default is
    // written.
    if (row.state == Layer::Absent) {
        EXPECT_EQ(f.status(), std::string(kChoiceRefusals[i]) + " #ff6666");
        EXPECT_TRUE(controlsEnabled(a, false));
        EXPECT_EQ(values(a), former);
        EXPECT_TRUE(previewList.empty());
        return;
    }
    EXPECT_TRUE(controlsEnabled(a, true));
    EXPECT_EQ(values(a), (std::vector<double>{8, 10, 120, 0.7}));
    // The preview half alone is enough for the choice, so the defaults are in place and the
    // controls live, but the apply refuses. Neither list may get a shadow, not even the preview's,
    // and a further slide repeats the same message.
    if (row.state == Layer::PreviewOnly) {
        EXPECT_EQ(f.status(), std::string(kApplyRefusals[i]) + " #666666");
        f.slide("PopDropShadowFilter_Angle", 90);
        EXPECT_EQ(f.status(), std::string(kApplyRefusals[i]) + " #666666");
        EXPECT_TRUE(previewList.empty());
        EXPECT_TRUE(documentList.empty());
        return;
    }
    EXPECT_EQ(f.status(), "Shadow #666666");
    const auto* preview = only<rt::DropShadowFilter>(previewList);
    const auto* document = only<rt::DropShadowFilter>(documentList);
    ASSERT_TRUE(preview && document);
    const bool text = row.target == 3;
    // The shadow falls inside on the photo, the texture and the imported photo, and outside on
    // text, VFX, light and smoke.
    const bool inner = row.target == 1 || row.target == 2 || row.target == 7;
    for (const rt::DropShadowFilter* filter : {preview, document}) {
        EXPECT_EQ(filter->angle, 120);
        EXPECT_EQ(filter->color, 0x123456u);
        EXPECT_DOUBLE_EQ(filter->alpha, 0.7);
        EXPECT_EQ(filter->quality, 3);
        EXPECT_EQ(filter->inner, inner);
        EXPECT_FALSE(filter->knockout);
        EXPECT_FALSE(filter->hideObject);
        EXPECT_DOUBLE_EQ(filter->strength, text ? 2 : 1);
    }
    if (text) {
        // The distance slider drives distance and blur alike, halved.
        EXPECT_DOUBLE_EQ(document->distance, 4);
        EXPECT_DOUBLE_EQ(document->blurX, 4);
        // Half of the default 8 is 4, scaled by 540 / 800 to 2.7 in the preview.
        EXPECT_DOUBLE_EQ(preview->distance, 4 * m.scale);
        EXPECT_DOUBLE_EQ(preview->blurY, 4 * m.scale);
    } else {
        // Distance is per mille of a width: 8 gives 6.4 on the 800 document and 4.32 on the 540
        // preview. The import uses its own widths of 200 and 50, giving 1.6 and 0.4.
        EXPECT_DOUBLE_EQ(document->distance, 8 * m.documentWidth / 1000);
        EXPECT_DOUBLE_EQ(preview->distance, 8 * m.previewWidth / 1000);
        EXPECT_DOUBLE_EQ(document->blurX, 10);
        EXPECT_DOUBLE_EQ(document->blurY, 10);
        // Blur is in document pixels and follows the scale: 10 becomes 6.75, or 2.5 for the import
        // with its scale of 0.25.
        EXPECT_DOUBLE_EQ(preview->blurX, 10 * m.scale);
        EXPECT_DOUBLE_EQ(preview->blurY, 10 * m.scale);
    }
    EXPECT_TRUE(only<rt::DropShadowFilter>(fixtures::styleLayer(a, row.target).document->filters()));
}

// Gives 19 cases: the photo once, and targets 2 to 7 in three states each.
INSTANTIATE_TEST_SUITE_P(Targets, ShadowTargets, testing::ValuesIn(allRows()), rowName);

TEST(ShadowPanel, OpensAtTargetZeroWithControlsDisabledAndRefusesSelectTarget) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    // List, sliders and swatch are first put in the opposite state, so the checks show that
    // opening resets them.
    a.PopDropShadow_ApplyList->setSelectedIndex(2);
    for (rt::Slider* s : sliders(a))
        s->setEnabled(true);
    a.PopDropShadowFilter_color_A->setEnabled(true);
    f.select("EffectsList", kShadowEntry);
    EXPECT_TRUE(a.PopDropShadowFilter->isOpen());
    EXPECT_EQ(f.status(), "Shadow #666666");
    EXPECT_EQ(a.PopDropShadow_ApplyList->selectedIndex(), 0);
    EXPECT_TRUE(controlsEnabled(a, false));
    EXPECT_TRUE(a.EditdisplayBitmap_myFilters.empty());

    // The list already stands at 0 after opening; going through 1 makes the return to 0 a new
    // choice.
    f.select("PopDropShadow_ApplyList", 1);
    f.select("PopDropShadow_ApplyList", 0);
    EXPECT_EQ(f.status(), "Select target #ff6666");
    EXPECT_TRUE(controlsEnabled(a, false));
    // The photo's shadow stays when the choice is taken back.
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);
}

TEST(ShadowPanel, OnTheTextTheBlurSliderSetsOnlyTheStrength) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.addTextLayer();
    f.select("EffectsList", kShadowEntry);
    f.select("PopDropShadow_ApplyList", 3);
    f.slide("PopDropShadowFilter_blur", 15.8);
    const auto* document = only<rt::DropShadowFilter>(a.TextField_Large_StyleFilters);
    ASSERT_TRUE(document);
    // The default blur of 10 gives strength 2 and 15.8 gives 2.5, which fits 1 + 15 / 10 with the
    // fraction dropped.
    EXPECT_DOUBLE_EQ(document->strength, 2.5);
    // Still half of the untouched distance of 8: moving the blur slider must not change the blur
    // itself.
    EXPECT_DOUBLE_EQ(document->blurX, 4);
    EXPECT_TRUE(a.TextField_Large_myFilters.empty());
}

TEST(ShadowPanel, ReappliedKindMovesToTheEndAndEachLayerKeepsItsOwn) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    prepare(f, 2, Layer::Complete);
    // A shadow is placed ahead of a blur in both lists. Applying must remove the old shadow and
    // append the new one, which leaves the blur first and the size at 2.
    a.EditdisplayBitmap_myFilters = {rt::DropShadowFilter{}, rt::BlurFilter{}};
    a.MainSpriteBitmap_myFilters = {rt::DropShadowFilter{}, rt::BlurFilter{}};
    f.select("EffectsList", kShadowEntry);
    f.select("PopDropShadow_ApplyList", 1);
    f.slide("PopDropShadowFilter_Distance", 20);
    f.select("PopDropShadow_ApplyList", 2);
    f.select("PopDropShadow_ApplyList", 1);
    for (const rt::FilterList* list : {&a.EditdisplayBitmap_myFilters, &a.MainSpriteBitmap_myFilters}) {
        ASSERT_EQ(list->size(), 2u);
        EXPECT_TRUE((*list)[0].is<rt::BlurFilter>());
        ASSERT_TRUE((*list)[1].is<rt::DropShadowFilter>());
    }
    // The second choice of the photo writes the default 8 again, so the distance is 6.4 and not
    // the 16 that the slide to 20 had produced.
    EXPECT_DOUBLE_EQ(a.MainSpriteBitmap_myFilters[1].as<rt::DropShadowFilter>()->distance, 8 * 800 / 1000.0);
    EXPECT_EQ(a.TextureBitmap_Large_myFilters.size(), 1u);
}

TEST(ShadowPanel, ColourWindowCommitRecoloursAndReapplies) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", kShadowEntry);
    f.select("PopDropShadow_ApplyList", 1);
    const unsigned before = a.PopDropShadowFilter_color_A->rgb();

    // The close handler is called directly, without a window. A result whose first field is false
    // must be ignored even though it carries a colour.
    a.PopDropShadowFilter_ColorClose(rt::ModalResult{false, 0, {QVariant(0xFF0000u)}});
    EXPECT_EQ(a.PopDropShadowFilter_color_A->rgb(), before);
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.front().as<rt::DropShadowFilter>()->color, before);

    // A confirmed result has to reach the swatch, the document list and the filters on the
    // displayed preview.
    a.PopDropShadowFilter_ColorClose(rt::ModalResult{true, 0, {QVariant(0x0500FFu)}});
    EXPECT_EQ(a.PopDropShadowFilter_color_A->rgb(), 0x0500FFu);
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.front().as<rt::DropShadowFilter>()->color, 0x0500FFu);
    EXPECT_EQ(a.EditdisplayBitmap->filters().front().as<rt::DropShadowFilter>()->color, 0x0500FFu);
}

TEST(ShadowPanel, DoneKeepsTheShadowAndUndoTakesItOff) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", kShadowEntry);
    f.select("PopDropShadow_ApplyList", 1);
    f.tap("PopDropShadowFilter_Done");
    EXPECT_FALSE(a.PopDropShadowFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_EQ(a.MainSpriteBitmap->filters().size(), 1u);

    // Opening the panel again must not strip the shadow that Done kept. Undo then removes it
    // although the reopened panel stands at target 0.
    f.select("EffectsList", kShadowEntry);
    EXPECT_EQ(a.MainSpriteBitmap->filters().size(), 1u);
    f.tap("PopDropShadowFilter_Undo");
    EXPECT_FALSE(a.PopDropShadowFilter->isOpen());
    EXPECT_TRUE(a.MainSpriteBitmap_myFilters.empty());
    EXPECT_TRUE(a.EditdisplayBitmap->filters().empty());
}

TEST(ShadowPanel, ALayerGoneWhileOpenRefusesTheNextApplyInTheTitleTone) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    prepare(f, 4, Layer::Complete);
    f.select("EffectsList", kShadowEntry);
    f.select("PopDropShadow_ApplyList", 4);
    ASSERT_EQ(a.VFX_Large_myFilters.size(), 1u);
    // Takes away one member while the target stays selected; the next apply must notice.
    a.VFXInvert_Bitmap_Large = nullptr;
    f.slide("PopDropShadowFilter_Alpha", 0.3);
    EXPECT_EQ(f.status(), "VFX Layer is not available yet #666666");
    EXPECT_TRUE(controlsEnabled(a, true));
    // The refused apply leaves the earlier shadow as it was, with the default alpha and not 0.3.
    EXPECT_DOUBLE_EQ(a.VFX_Large_myFilters.front().as<rt::DropShadowFilter>()->alpha, 0.7);
}

} // namespace

namespace {

// The swatch opens the real window with its colour; a moved red slider comes back on OK and reapplies.
TEST(ShadowPanel, SwatchOpensItsWindowOnlyOnceATargetIsAccepted) {
    fixtures::OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", kShadowEntry);
    // The swatch is disabled at target 0, so the tap must be turned away and no window may appear.
    f.refusedTap("PopDropShadowFilter_color_A");
    EXPECT_EQ(rt::ModalWindow::topmost(f.host().stage()), nullptr);

    a.PopDropShadowFilter_color_A->setRgb(0x0000FF);
    f.select("PopDropShadow_ApplyList", 1);
    f.tap("PopDropShadowFilter_color_A");
    auto* window = dynamic_cast<FilterColorWindow*>(rt::ModalWindow::topmost(f.host().stage()));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), "DropShadowFilter_Color");
    EXPECT_EQ(window->colourCount(), 1);
    // The window starts from the swatch's 0x0000FF; red moved to 5 makes it 0x0500FF.
    EXPECT_TRUE(window->sliders[0].red->userSlideTo(5));
    window->Dook();
    // The host is settled before the swatch is read, so that anything still pending from the close
    // has run.
    f.host().settle();
    EXPECT_EQ(a.PopDropShadowFilter_color_A->rgb(), 0x0500FFu);
    EXPECT_EQ(a.MainSpriteBitmap->filters().front().as<rt::DropShadowFilter>()->color, 0x0500FFu);
}

} // namespace
