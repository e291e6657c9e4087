/*
 * Checks the convolution panel, from entry 7 of the effects list through a target and a kernel to
 * the strength slider, and on to undo and the drawn pixels. Scripted tests compare the driver's
 * printed text, while the OpenPhotoApp tests read and set the app's members directly. A kernel
 * takes effect as soon as it is chosen, and a strength release rebuilds it; both write one
 * identical filter to the target's preview and document lists. Kernel 0 stands for no kernel and
 * takes the target's convolution away. The panel serves the photo, the texture and the text, so
 * other layers must stay untouched.
 */
#include "app/layer_states.h"
#include "app/photo_open_fixtures.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "support/driver/Drive.h"
#include "support/driver/Format.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace {

using fixtures::LayerState;
using fixtures::OpenPhotoApp;

// A 400 × 300 photo on the 540 × 960 stage: preview and document differ in size.
void openPhoto(drive::Drive& d, QTemporaryDir& dir) {
    const QString path =
        fixtures::writeFile(dir.path(), "p.png", fixtures::pngOf(fixtures::cornerPicture(400, 300)));
    d.run("tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + path.toStdString() + "\nwait");
}

// Builds the driver's whole printout of a one-filter list. Only the matrix and divisor vary
// between kernels, so a change in any of the fixed settings, such as bias or clamp, fails every
// row.
std::string convolution(const std::string& matrix, const std::string& divisor) {
    return "[convolution{matrixX=3,matrixY=3,matrix=[" + matrix + "],divisor=" + divisor +
           ",bias=0,preserveAlpha=1,clamp=1,color=#000000,alpha=0}]";
}

struct KernelRow {
    int kernel;
    // Zero is free to act as the marker because the slider's range starts at 1.
    double strength;    // 0: the kernel's default, untouched
    std::string slider; // min, max and value of the strength slider
    std::string filter;
};

class ConvolutionKernels : public testing::TestWithParam<KernelRow> {};

// The same unscaled filter goes into the photo's preview and document lists.
TEST_P(ConvolutionKernels, PutOneFilterOnBothMembers) {
    const KernelRow& row = GetParam();
    QTemporaryDir dir;
    drive::Drive d;
    openPhoto(d, dir);
    d.run("select EffectsList 7\nselect Convolution_ApplyList 1\nselect List_EffectsConvolutionFilter " +
          std::to_string(row.kernel));
    if (row.strength != 0) d.run("slide ConvolutionFilter_value " + drive::number(row.strength));
    // Read after the slide, so the row's third number is the current strength: 2.5 in the row that
    // slides to 2.5, and the kernel's default where nothing was moved.
    const std::string slider = d.run("print ConvolutionFilter_value").at(0);
    EXPECT_EQ(drive::valueOf(slider, "min") + " " + drive::valueOf(slider, "max") + " " +
                  drive::valueOf(slider, "value") + " " + drive::valueOf(slider, "enabled"),
              row.slider + " 1");
    EXPECT_EQ(d.run("print status").at(0), "status \"Filters\" #666666");
    EXPECT_EQ(d.run("print filters EditdisplayBitmap_myFilters").at(0),
              "filters EditdisplayBitmap_myFilters " + row.filter);
    EXPECT_EQ(d.run("print filters MainSpriteBitmap_myFilters").at(0),
              "filters MainSpriteBitmap_myFilters " + row.filter);
    EXPECT_EQ(d.run("print chain EditdisplayBitmap").at(0), "chain EditdisplayBitmap " + row.filter);
}

// Kernel 1 multiplies its whole matrix by the strength: 2.5 gives -2.5 at the sides and 5 × 2.5 =
// 12.5 in the centre. Kernel 2 keeps its matrix and uses the strength as divisor, so a higher
// strength weakens it: 20/10 = 2 against 20/3.3, about 6. Kernel 3 puts the strength, negative and
// positive, in two opposite corners only.
INSTANTIATE_TEST_SUITE_P(
    Kernels, ConvolutionKernels,
    testing::Values(KernelRow{1, 0, "1 10 1", convolution("0,-1,0,-1,5,-1,0,-1,0", "1")},
                    KernelRow{1, 2.5, "1 10 2.5", convolution("0,-2.5,0,-2.5,12.5,-2.5,0,-2.5,0", "1")},
                    KernelRow{2, 0, "1 10 10", convolution("0,20,0,20,-80,20,0,20,0", "10")},
                    KernelRow{2, 3.3, "1 10 3.3", convolution("0,20,0,20,-80,20,0,20,0", "3.3")},
                    KernelRow{3, 0, "1 10 2", convolution("-2,-1,0,-1,1,1,0,1,2", "1")},
                    KernelRow{3, 7, "1 10 7", convolution("-7,-1,0,-1,1,1,0,1,7", "1")}),
    [](const testing::TestParamInfo<KernelRow>& info) { return std::to_string(info.index); });

struct TargetRow {
    int target;
    LayerState state;
};

class ConvolutionTargets : public testing::TestWithParam<TargetRow> {};

// An Absent layer stops at the target choice. A PreviewOnly layer is accepted there just like a
// Complete one, and differs only once a kernel is to be applied.
TEST_P(ConvolutionTargets, ChoiceThenKernel) {
    const TargetRow& row = GetParam();
    // One table serves both the choice and the release, as this panel uses the same wording for
    // both and only the colour changes from #ff6666 to #666666.
    static const char* kRefusals[] = {"", "No Photo Available ", "Texture is not available",
                                      "Text is not available"};
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, row.target, row.state);
    f.select("EffectsList", 7);
    f.select("Convolution_ApplyList", row.target);
    auto [preview, document] = fixtures::targetLists(a, row.target);

    if (row.state == LayerState::Absent) {
        EXPECT_EQ(f.status(), std::string(kRefusals[row.target]) + " #ff6666");
        EXPECT_FALSE(a.List_EffectsConvolutionFilter->isEnabled());
        EXPECT_FALSE(a.ConvolutionFilter_value->isEnabled());
        return;
    }
    EXPECT_EQ(f.status(), "Select effects #666666");
    EXPECT_TRUE(a.List_EffectsConvolutionFilter->isEnabled());
    EXPECT_EQ(a.List_EffectsConvolutionFilter->selectedIndex(), 0);
    // A target unlocks the kernel list but not the strength, which has no meaning until a kernel
    // is chosen.
    EXPECT_FALSE(a.ConvolutionFilter_value->isEnabled());

    f.select("List_EffectsConvolutionFilter", 1);
    f.slide("ConvolutionFilter_value", 4);
    if (row.state == LayerState::PreviewOnly) {
        // The title, then the refusal alone in the title's tone, at every release.
        EXPECT_EQ(f.status(), std::string(kRefusals[row.target]) + " #666666");
        EXPECT_TRUE(preview->empty());
        return;
    }
    EXPECT_EQ(f.status(), "Filters #666666");
    // Both sizes are asserted because the front() calls below need a filter in each list.
    ASSERT_EQ(preview->size(), 1u);
    ASSERT_EQ(document->size(), 1u);
    // Index 4 is the centre of the 3 × 3 matrix, 5 × 4 = 20 at strength 4.
    EXPECT_EQ(preview->front().as<rt::ConvolutionFilter>()->matrix[4], 20);
    EXPECT_EQ(document->front().as<rt::ConvolutionFilter>()->matrix,
              preview->front().as<rt::ConvolutionFilter>()->matrix);
}

INSTANTIATE_TEST_SUITE_P(Targets, ConvolutionTargets,
                         testing::Values(TargetRow{1, LayerState::Complete}, TargetRow{2, LayerState::Absent},
                                         TargetRow{2, LayerState::PreviewOnly},
                                         TargetRow{2, LayerState::Complete}, TargetRow{3, LayerState::Absent},
                                         TargetRow{3, LayerState::PreviewOnly},
                                         TargetRow{3, LayerState::Complete}),
                         [](const testing::TestParamInfo<TargetRow>& info) {
                             return std::string(fixtures::layerName(info.param.target)) +
                                    fixtures::stateName(info.param.state);
                         });

TEST(ConvolutionPanel, OffersOnlyTheFirstFourTargetsAndOpensDisabled) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    // Stale state is set on purpose. Without it, the checks for index 0 and disabled controls
    // could pass even if opening the panel reset nothing.
    a.List_EffectsConvolutionFilter->setEnabled(true);
    a.List_EffectsConvolutionFilter->setSelectedIndex(2);
    a.Convolution_ApplyList->setSelectedIndex(3);
    f.select("EffectsList", 7);
    EXPECT_EQ(f.status(), "Filters #666666");
    // The "Select target" entry counts too, so 4 means that entry and three layers.
    EXPECT_EQ(a.Convolution_ApplyList->count(), 4);
    EXPECT_EQ(a.Convolution_ApplyList->selectedIndex(), 0);
    EXPECT_EQ(a.List_EffectsConvolutionFilter->selectedIndex(), 0);
    EXPECT_FALSE(a.List_EffectsConvolutionFilter->isEnabled());
    EXPECT_FALSE(a.ConvolutionFilter_value->isEnabled());
    // Target 1 enables the kernel list first; otherwise the final check would merely see the
    // disabled state left by opening.
    f.select("Convolution_ApplyList", 1);
    f.select("Convolution_ApplyList", 0);
    EXPECT_EQ(f.status(), "Select target #ff6666");
    EXPECT_FALSE(a.List_EffectsConvolutionFilter->isEnabled());
}

// Kernel 0, at a target choice or from the list, strips the target's convolution and keeps the panel open.
TEST(ConvolutionPanel, NoKernelStripsTheTargetsConvolutionOnly) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    // The blur beside each convolution shows that stripping picks by filter kind and does not
    // simply clear the list.
    a.EditdisplayBitmap_myFilters = {rt::ConvolutionFilter{}, rt::BlurFilter{2, 2, 1}};
    a.MainSpriteBitmap_myFilters = {rt::ConvolutionFilter{}, rt::BlurFilter{3, 3, 1}};
    f.select("EffectsList", 7);
    f.select("Convolution_ApplyList", 1);
    for (const rt::FilterList* list : {&a.EditdisplayBitmap_myFilters, &a.MainSpriteBitmap_myFilters}) {
        ASSERT_EQ(list->size(), 1u);
        EXPECT_TRUE(list->front().is<rt::BlurFilter>());
    }
    EXPECT_EQ(a.EditdisplayBitmap->filters().size(), 1u);

    f.select("List_EffectsConvolutionFilter", 2);
    // The new kernel goes to the end, behind the blur that was already there.
    EXPECT_TRUE(a.EditdisplayBitmap_myFilters.back().is<rt::ConvolutionFilter>());
    f.select("List_EffectsConvolutionFilter", 0);
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_TRUE(a.PopConvolutionFilter->isOpen());
    EXPECT_FALSE(a.ConvolutionFilter_value->isEnabled());
    // Checks list and member separately: the strip must change the list and also assign it to the
    // display object again.
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);
    EXPECT_EQ(a.MainSpriteBitmap->filters().size(), 1u);
}

TEST(ConvolutionPanel, NoKernelOnATextureBeforeItsDoneChangesNothing) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, 2, LayerState::PreviewOnly);
    // Planted directly, since the panel itself would refuse to put a convolution on a layer that
    // has no document member yet.
    a.TextureBitmap_Small_myFilters = {rt::ConvolutionFilter{}};
    f.select("EffectsList", 7);
    f.select("Convolution_ApplyList", 2);
    EXPECT_EQ(f.status(), "Select effects #666666");
    // The refusal appears at the kernel choice itself, with no slider release, and appears again
    // for kernel 0.
    f.select("List_EffectsConvolutionFilter", 3);
    EXPECT_EQ(f.status(), "Texture is not available #666666");
    f.select("List_EffectsConvolutionFilter", 0);
    EXPECT_EQ(f.status(), "Texture is not available #666666");
    // Still one filter: the target choice and kernel 0 did not strip it, and kernel 3 did not add
    // a second.
    EXPECT_EQ(a.TextureBitmap_Small_myFilters.size(), 1u);
}

// Undo reaches the texture, the photo and the text, and no other layer.
TEST(ConvolutionPanel, UndoStripsTheThreeLayersAndClosesThePanel) {
    // Target 5, the light layer, is the control case: it is complete and holds a convolution, but
    // this panel does not offer it.
    OpenPhotoApp f;
    Lumivex& a = f.app();
    for (int target : {2, 3, 5})
        fixtures::prepareLayer(f, target, LayerState::Complete);
    for (int target : {1, 2, 3, 5}) {
        auto [preview, document] = fixtures::targetLists(a, target);
        *preview = {rt::BlurFilter{}, rt::ConvolutionFilter{}};
        *document = {rt::BlurFilter{}, rt::ConvolutionFilter{}};
    }
    f.select("EffectsList", 7);
    // Tapped with no target chosen, so undo must visit the three layers on its own. Each of their
    // lists goes from 2 filters to 1, the blur.
    f.tap("PopConvolutionFilter_Undo");
    EXPECT_FALSE(a.PopConvolutionFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    for (int target : {1, 2, 3}) {
        auto [preview, document] = fixtures::targetLists(a, target);
        EXPECT_EQ(preview->size(), 1u) << target;
        EXPECT_EQ(document->size(), 1u) << target;
    }
    // Both filters remain, so the light layer kept its convolution.
    EXPECT_EQ(a.Light_Small_myFilters.size(), 2u);
}

// A flat area under the edges kernel turns black on both canvases as they are drawn.
TEST(ConvolutionPanel, EdgesBlackenFlatAreasInPreviewAndDocument) {
    QTemporaryDir dir;
    drive::Drive d;
    openPhoto(d, dir);
    d.run("select EffectsList 7\nselect Convolution_ApplyList 1\nselect List_EffectsConvolutionFilter 2");
    // On a flat colour c the kernel sums to 4 × 20c - 80c = 0 whatever c is, so any divisor gives
    // black. Alpha stays ff because the filter preserves it. The point must lie away from a colour
    // edge, where the neighbours would no longer cancel out.
    EXPECT_EQ(d.run("print pixel document 300 200").at(0), "pixel #ff000000");
    const std::string preview = d.run("print pixel preview 300 200").at(0);
    EXPECT_EQ(preview, "pixel #ff000000");
}

} // namespace
