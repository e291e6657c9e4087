#include "app/layer_states.h"
#include "runtime/display/Renderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/Slider.h"

#include <QScrollBar>
#include <cmath>

namespace {

using fixtures::OpenPhotoApp;

using Layer = fixtures::LayerState;

// Puts a target's layer in the given state; returns the preview scale the blur should use on it.
double prepare(OpenPhotoApp& f, int target, Layer state) {
    fixtures::prepareLayer(f, target, state);
    // The imported photo scales by its own members' widths, 50 and 200.
    if (target == 7 && state != Layer::Absent) return 50.0 / 200.0;
    return 540.0 / 800.0;
}

struct TargetRow {
    int target;
    Layer state;
};

// The refusals at the target choice and at a release, exactly as the user reads them.
struct Refusals {
    const char* atChoice;
    const char* atApply;
};

const Refusals kRefusals[] = {
    {"No Photo Available ", "No Photo Available"},
    {"Texture is not available", "Texture is not available"},
    {"Text is not available", "Text is not available"},
    {"VFX Layer is not available yet.", "VFX Layer is not available yet"},
    {"Light Layer is not available yet.", "Light Layer is not available yet"},
    {"Smoke Layer is not available yet.", "Smoke Layer is not available yet"},
    {"Imported Photo is not available yet.", "Imported Photo is not available yet."},
};

// The members a target's lists are assigned to, looked up when asked.
struct TargetNodes {
    int target;
    rt::DisplayObject* previewNode(Lumivex& a) const { return fixtures::memberLayer(a, target).preview; }
    rt::DisplayObject* documentNode(Lumivex& a) const { return fixtures::memberLayer(a, target).document; }
};

class BlurTargetTable : public testing::TestWithParam<TargetRow> {};

const rt::BlurFilter* onlyBlur(const rt::FilterList& list) {
    return list.size() == 1 ? list.front().as<rt::BlurFilter>() : nullptr;
}

TEST_P(BlurTargetTable, ChoiceAndRelease) {
    const TargetRow& row = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    const double s = prepare(f, row.target, row.state);
    f.select("EffectsList", 5);
    f.select("BlurFilter_ApplyList", row.target);

    const Refusals& texts = kRefusals[static_cast<std::size_t>(row.target - 1)];
    const TargetNodes lists{row.target};
    const rt::FilterList& previewList = *fixtures::targetLists(a, row.target).first;
    const rt::FilterList& documentList = *fixtures::targetLists(a, row.target).second;

    if (row.state == Layer::Absent) {
        EXPECT_EQ(f.status(), std::string(texts.atChoice) + " #ff6666");
        EXPECT_FALSE(a.BlurXSlider->isEnabled());
        EXPECT_FALSE(a.BlurYSlider->isEnabled());
        EXPECT_TRUE(previewList.empty());
        return;
    }
    EXPECT_TRUE(a.BlurXSlider->isEnabled());
    EXPECT_TRUE(a.BlurYSlider->isEnabled());
    EXPECT_EQ(a.BlurXSlider->value(), 0);

    f.slide("BlurXSlider", 10);
    f.slide("BlurYSlider", 4);
    if (row.state == Layer::PreviewOnly) {
        // Each release shows the title and then the refusal alone, in the title's tone.
        EXPECT_EQ(f.status(), std::string(texts.atApply) + " #666666");
        EXPECT_TRUE(previewList.empty());
        EXPECT_TRUE(documentList.empty());
        return;
    }
    EXPECT_EQ(f.status(), "Blur #666666");
    const rt::BlurFilter* preview = onlyBlur(previewList);
    const rt::BlurFilter* document = onlyBlur(documentList);
    ASSERT_TRUE(preview && document);
    EXPECT_NEAR(preview->blurX, 10 * s, 1e-9);
    EXPECT_NEAR(preview->blurY, 4 * s, 1e-9);
    EXPECT_EQ(preview->quality, 3);
    EXPECT_EQ(document->blurX, 10);
    EXPECT_EQ(document->blurY, 4);
    // The members show what their lists held at the last assignment.
    const rt::BlurFilter* shown = onlyBlur(lists.previewNode(a)->filters());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->blurX, preview->blurX);
    EXPECT_TRUE(onlyBlur(lists.documentNode(a)->filters()));
}

std::string rowName(const testing::TestParamInfo<TargetRow>& info) {
    static const char* layers[] = {"", "Photo", "Texture", "Text", "VFX", "Light", "Smoke", "Import"};
    static const char* states[] = {"Absent", "PreviewOnly", "Complete"};
    return std::string(layers[info.param.target]) + states[static_cast<int>(info.param.state)];
}

INSTANTIATE_TEST_SUITE_P(Targets, BlurTargetTable,
                         testing::Values(TargetRow{1, Layer::Complete}, TargetRow{2, Layer::Absent},
                                         TargetRow{2, Layer::PreviewOnly}, TargetRow{2, Layer::Complete},
                                         TargetRow{3, Layer::Absent}, TargetRow{3, Layer::PreviewOnly},
                                         TargetRow{3, Layer::Complete}, TargetRow{4, Layer::Absent},
                                         TargetRow{4, Layer::PreviewOnly}, TargetRow{4, Layer::Complete},
                                         TargetRow{5, Layer::Absent}, TargetRow{5, Layer::PreviewOnly},
                                         TargetRow{5, Layer::Complete}, TargetRow{6, Layer::Absent},
                                         TargetRow{6, Layer::PreviewOnly}, TargetRow{6, Layer::Complete},
                                         TargetRow{7, Layer::Absent}, TargetRow{7, Layer::PreviewOnly},
                                         TargetRow{7, Layer::Complete}),
                         rowName);

TEST(BlurPanel, OpensWithTitleTargetZeroAndSlidersDisabled) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    a.BlurXSlider->setEnabled(true);
    a.BlurFilter_ApplyList->setSelectedIndex(3);
    f.select("EffectsList", 5);
    EXPECT_TRUE(a.PopBlurFilter->isOpen());
    EXPECT_EQ(f.status(), "Blur #666666");
    EXPECT_EQ(a.BlurFilter_ApplyList->selectedIndex(), 0);
    EXPECT_FALSE(a.BlurXSlider->isEnabled());
    EXPECT_FALSE(a.BlurYSlider->isEnabled());
    EXPECT_EQ(a.EffectsList->selectedIndex(), -1);

    // Choosing the open panel's entry again turns only the status colour and leaves the entry selected.
    a.status_text->setText("x", QColor(0xff6666));
    f.select("EffectsList", 5);
    EXPECT_EQ(f.status(), "x #666666");
    EXPECT_EQ(a.EffectsList->selectedIndex(), 5);

    // "Select target" refuses in the alert tone and disables the sliders again.
    f.select("BlurFilter_ApplyList", 1);
    f.select("BlurFilter_ApplyList", 0);
    EXPECT_EQ(f.status(), "Select target #ff6666");
    EXPECT_FALSE(a.BlurXSlider->isEnabled());
}

TEST(BlurPanel, AcceptingATargetReplacesItsBlurAndKeepsOtherKindsInOrder) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    a.EditdisplayBitmap_myFilters = {rt::BlurFilter{5, 5, 1}, rt::ColorMatrixFilter{}};
    a.MainSpriteBitmap_myFilters = {rt::BlurFilter{7, 7, 1}, rt::ColorMatrixFilter{}};
    f.select("EffectsList", 5);
    f.select("BlurFilter_ApplyList", 1);
    for (const rt::FilterList* list : {&a.EditdisplayBitmap_myFilters, &a.MainSpriteBitmap_myFilters}) {
        ASSERT_EQ(list->size(), 2u);
        EXPECT_TRUE((*list)[0].is<rt::ColorMatrixFilter>());
        ASSERT_TRUE((*list)[1].is<rt::BlurFilter>());
        EXPECT_EQ((*list)[1].as<rt::BlurFilter>()->blurX, 0);
    }
    EXPECT_EQ(a.EditdisplayBitmap->filters().size(), 2u);
}

TEST(BlurPanel, DoneKeepsTheBlurLiveAndUndoRemovesIt) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", 5);
    f.select("BlurFilter_ApplyList", 1);
    f.slide("BlurXSlider", 12);

    // Save refuses while the panel is open, changing only the status text.
    f.tap("SaveButton");
    EXPECT_EQ(f.status(), "tap on Done to save effects #666666");
    EXPECT_FALSE(a.PopSavePhoto->isOpen());

    f.tap("PopBlurFilter_Done");
    EXPECT_FALSE(a.PopBlurFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_EQ(a.MainSpriteBitmap->filters().size(), 1u);

    f.select("EffectsList", 5);
    f.tap("PopBlurFilter_Undo");
    EXPECT_FALSE(a.PopBlurFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_TRUE(a.EditdisplayBitmap_myFilters.empty());
    EXPECT_TRUE(a.MainSpriteBitmap->filters().empty());
}

// Every choice that opens something scrolls every panel back to its top, the open blur panel's included.
// The gradient-bevel panel, with its eight sliders, is taller than its strip.
TEST(BlurPanel, AnotherChoiceScrollsTheOpenPanelToItsTop) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", 8);
    QScrollBar* bar = a.PopGradient_Scroller->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    f.select("EffectsList", 8); // already open: nothing moves
    EXPECT_EQ(bar->value(), bar->maximum());
    f.select("EffectsList", 2);
    EXPECT_EQ(a.PopGradient_Scroller->scrollPosition(), 0);
    EXPECT_TRUE(a.PopGradientBevelFilter->isOpen());
}

// The preview shows the blur at its scale: an edge of the photo spreads over about the same share of the
// picture on both canvases.
TEST(BlurPanel, PreviewAndDocumentBlurAlike) {
    OpenPhotoApp f;
    f.select("EffectsList", 5);
    f.select("BlurFilter_ApplyList", 1);
    f.slide("BlurXSlider", 40);
    auto draw = [](const rt::Canvas& canvas) {
        auto buffer = rt::PixelBuffer::create(canvas.canvasWidth(), canvas.canvasHeight(), rt::kOpaqueWhite);
        rt::renderToBuffer(canvas, *buffer);
        return buffer;
    };
    auto preview = draw(*f.app().Editdisplay);
    auto document = draw(*f.app().MainSprite);
    // Red share at the same relative point left of the red/blue edge at the top (x = 50 %).
    auto red = [](const rt::PixelBuffer& b, double fx) {
        return (b.getPixel32(static_cast<int>(fx * b.width()), b.height() / 8) >> 16) & 0xFF;
    };
    for (double fx : {0.47, 0.49, 0.51, 0.53}) {
        EXPECT_NEAR(red(*preview, fx), red(*document, fx), 24) << fx;
    }
    EXPECT_LT(red(*document, 0.49), 230);
    EXPECT_GT(red(*document, 0.40), 240);
}

} // namespace
