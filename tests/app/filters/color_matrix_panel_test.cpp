/*
 * Exercises the colour matrix panel in two ways: through text scripts run by a drive::Drive, whose
 * printed lines are compared as exact strings, and through OpenPhotoApp, whose members are read
 * and set directly. The path under test runs from entry 6 of the effects list to a target, then a
 * preset, then a slider release, and each step enables the control that the next one needs. A
 * target has a preview list and a document list, and a successful release must leave the same
 * matrix in both. Two parameterised tables cover the presets and the layer states; the single
 * tests cover resets, target changes, undo and drawn pixels.
 */
#include "app/layer_states.h"
#include "app/photo_open_fixtures.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "support/driver/Drive.h"
#include "support/driver/Format.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using fixtures::LayerState;
using fixtures::OpenPhotoApp;

// Loads the picture through the open-photo controls and ends with a wait, so that the commands
// sent next find the photo in place. The file lives in dir, so callers declare dir before d:
// locals are destroyed in reverse order, and the directory then outlasts the driver.
void openPhoto(drive::Drive& d, QTemporaryDir& dir) {
    const QString path =
        fixtures::writeFile(dir.path(), "p.png", fixtures::pngOf(fixtures::cornerPicture(400, 300)));
    d.run("tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + path.toStdString() + "\nwait");
}

// Folds a slider's printout into min, max, value and enabled, parted by spaces: "1 7 1 1" for
// preset 3 just after its choice. The enabled flag comes last, which lets a test look at back()
// alone.
std::string sliderLine(drive::Drive& d, const char* name) {
    const std::string line = d.run(std::string("print ") + name).at(0);
    return drive::valueOf(line, "min") + " " + drive::valueOf(line, "max") + " " +
           drive::valueOf(line, "value") + " " + drive::valueOf(line, "enabled");
}

struct PresetRow {
    int preset;
    // Zero could not mark an untouched slider here, because it lies inside ranges such as -100 to
    // 100.
    double value;       // NAN: the preset's default, untouched
    // Zero can be the marker here because it is also the contrast slider's default, so a row that
    // wants 0 needs no slide.
    double contrast;    // 0: untouched
    // Compared before either slider moves, so the third number is the default even in a row that
    // sets its own value.
    std::string slider; // min, max and default of the value slider
    // Four rows of five numbers for red, green, blue and alpha, the fifth being the offset. The
    // comparison is by text, so the numbers must be spelled as the driver prints them.
    std::string matrix;
};

class ColorMatrixPresets : public testing::TestWithParam<PresetRow> {};

// Each preset's matrix from the two sliders, the same on the photo's preview and document.
TEST_P(ColorMatrixPresets, BuildTheirMatrixFromBothSliders) {
    const PresetRow& row = GetParam();
    QTemporaryDir dir;
    drive::Drive d;
    openPhoto(d, dir);
    d.run("select EffectsList 6\nselect ColorMatrix_ApplyList 1\nselect List_EffectsColorMatrixFilter " +
          std::to_string(row.preset));
    EXPECT_EQ(sliderLine(d, "ColorMatrixFilter_value"), row.slider + " 1");
    EXPECT_EQ(sliderLine(d, "ColorMatrixFilter_contrast"), "-100 100 0 1");
    // NAN compares unequal even to itself, so only std::isnan can recognise the marker.
    if (!std::isnan(row.value)) d.run("slide ColorMatrixFilter_value " + drive::number(row.value));
    if (row.contrast != 0) d.run("slide ColorMatrixFilter_contrast " + drive::number(row.contrast));

    EXPECT_EQ(d.run("print status").at(0), "status \"Color Correction\" #666666");
    // The brackets hold exactly one filter. The preset choice already puts a matrix in the lists,
    // as the rows without any slide show, so the rows with slides also prove that a release
    // replaces the matrix and does not append another.
    const std::string filters = "[colormatrix{matrix=[" + row.matrix + "]}]";
    EXPECT_EQ(d.run("print filters EditdisplayBitmap_myFilters").at(0),
              "filters EditdisplayBitmap_myFilters " + filters);
    EXPECT_EQ(d.run("print filters MainSpriteBitmap_myFilters").at(0),
              "filters MainSpriteBitmap_myFilters " + filters);
    EXPECT_EQ(d.run("print chain MainSpriteBitmap").at(0), "chain MainSpriteBitmap " + filters);
}

// Contrast mostly becomes an offset of twice its value: preset 3 at value 2 and contrast 10 gives
// 20. Preset 3 at value 1 stays the identity even at contrast 100. Preset 1 at 50 and -100 gives 1
// + 50/100 = 1.5 on the diagonal and -100/100 = -1 beside it. Preset 4 at 100 gives 1 + 100/10 =
// 11 and -100/20 = -5. Tests are named by index, so a row inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Presets, ColorMatrixPresets,
    testing::Values(PresetRow{1, NAN, 0, "-100 100 0", "1,0,0,0,0,0,1,0,0,0,0,0,1,0,0,0,0,0,1,0"},
                    // In this preset the contrast is the cross-channel weight, not an offset.
                    PresetRow{1, 50, -100, "-100 100 0",
                              "1.5,-1,-1,0,0,-1,1.5,-1,0,0,-1,-1,1.5,0,0,0,0,0,1,0"},
                    PresetRow{2, -100, 100, "-100 100 0", "0,0,0,0,200,0,0,0,0,200,0,0,0,0,200,0,0,0,1,0"},
                    PresetRow{3, NAN, 100, "1 7 1", "1,0,0,0,0,0,1,0,0,0,0,0,1,0,0,0,0,0,1,0"},
                    PresetRow{3, 4, 0, "1 7 1", "0,0.5,0.5,0,0,0.5,0,0.5,0,0,0.5,0.5,0,0,0,0,0,0,1,0"},
                    PresetRow{3, 7, -100, "1 7 1", "0,0,1,0,-200,0,0,1,0,-200,0.5,0.5,0,0,-200,0,0,0,1,0"},
                    PresetRow{3, 2, 10, "1 7 1", "0,0,1,0,20,1,0,0,0,20,0,1,0,0,20,0,0,0,1,0"},
                    PresetRow{4, 100, 0, "0 100 0", "11,-5,-5,0,0,-5,11,-5,0,0,-5,-5,11,0,0,0,0,0,1,0"},
                    PresetRow{5, NAN, 0, "1 100 33",
                              "0.33,0.33,0.33,0,0,0.33,0.33,0.33,0,0,0.33,0.33,0.33,0,0,0,0,0,1,0"},
                    PresetRow{5, 100, 50, "1 100 33", "1,1,1,0,100,1,1,1,0,100,1,1,1,0,100,0,0,0,1,0"},
                    PresetRow{6, 100, 0, "0 100 0", "1,0,0,0,0,0,1,0,0,0,0,0,1,0,0,0,0,0,0,0"},
                    // The offset reaches the kept channel only.
                    PresetRow{7, 100, 100, "0 100 0", "1,0,0,0,200,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0"},
                    PresetRow{8, 50, -50, "0 100 0", "0.5,0,0,0,0,0,1,0,0,-100,0,0,0.5,0,0,0,0,0,1,0"},
                    PresetRow{9, NAN, 10, "0 100 0", "1,0,0,0,0,0,1,0,0,0,0,0,1,0,20,0,0,0,1,0"}),
    [](const testing::TestParamInfo<PresetRow>& info) { return std::to_string(info.index); });

// Follows the controls as they unlock: the preset list waits for a target, and the sliders wait
// for a preset.
TEST(ColorMatrixPanel, EachPresetChoiceResetsBothSliders) {
    QTemporaryDir dir;
    drive::Drive d;
    openPhoto(d, dir);
    d.run("select EffectsList 6");
    EXPECT_EQ(d.run("print status").at(0), "status \"Color Adjustments\" #666666");
    EXPECT_EQ(drive::valueOf(d.run("print List_EffectsColorMatrixFilter").at(0), "enabled"), "0");
    d.run("select ColorMatrix_ApplyList 1");
    EXPECT_EQ(d.run("print status").at(0), "status \"Select effects\" #666666");
    EXPECT_EQ(sliderLine(d, "ColorMatrixFilter_value").back(), '0');
    // 80 lies outside preset 3's range of 1 to 7, so the new preset must bring its own range and
    // default rather than carry the old position over. Contrast keeps its range but must fall from
    // 40 to 0.
    d.run("select List_EffectsColorMatrixFilter 1\nslide ColorMatrixFilter_value 80\nslide "
          "ColorMatrixFilter_contrast 40\nselect List_EffectsColorMatrixFilter 3");
    EXPECT_EQ(sliderLine(d, "ColorMatrixFilter_value"), "1 7 1 1");
    EXPECT_EQ(sliderLine(d, "ColorMatrixFilter_contrast"), "-100 100 0 1");
    // Preset 0 strips the photo's matrix with the panel left open, and disables both sliders.
    d.run("select List_EffectsColorMatrixFilter 0");
    EXPECT_EQ(d.run("print status").at(0), "status \"Lumivex\" #666666");
    EXPECT_EQ(d.run("print filters MainSpriteBitmap_myFilters").at(0),
              "filters MainSpriteBitmap_myFilters []");
    EXPECT_EQ(drive::valueOf(d.run("print PopColorMatrixFilter").at(0), "open"), "1");
    EXPECT_EQ(sliderLine(d, "ColorMatrixFilter_contrast").back(), '0');
}

struct TargetRow {
    int target;
    LayerState state;
};

// The layer state decides how far a row gets: Absent is refused at the target choice, PreviewOnly
// passes the choice but is refused at the release, and Complete receives the matrix.
class ColorMatrixTargets : public testing::TestWithParam<TargetRow> {};

TEST_P(ColorMatrixTargets, ChoicePresetAndRelease) {
    const TargetRow& row = GetParam();
    // This panel's own texts: at the target choice, and at a release.
    static const char* kAtChoice[] = {"",
                                      "No Photo Available ",
                                      "Texture is not available",
                                      "Text is not available",
                                      "VFX Layer is not available yet.",
                                      "Light Layer is not available yet.",
                                      "Smoke Layer is not available yet.",
                                      "Imported photo is not available yet."};
    // Indexed by target from 1, hence the empty first entry. The wording differs from the table
    // above in places, such as the light and smoke texts, so the two cannot be merged. The photo
    // has only a Complete row, so its entry just keeps the indices aligned.
    static const char* kAtApply[] = {"",
                                     "No Photo Available",
                                     "Texture is not available",
                                     "Text is not available",
                                     "VFX Layer is not available yet",
                                     "Light Layer is not available",
                                     "Smoke Layer is not available",
                                     "Imported photo is not available yet."};
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, row.target, row.state);
    f.select("EffectsList", 6);
    f.select("ColorMatrix_ApplyList", row.target);
    // The bindings are pointers to the app's own lists, so the checks further down see what the
    // later choices and releases leave there.
    auto [preview, document] = fixtures::targetLists(a, row.target);

    if (row.state == LayerState::Absent) {
        EXPECT_EQ(f.status(), std::string(kAtChoice[row.target]) + " #ff6666");
        EXPECT_FALSE(a.List_EffectsColorMatrixFilter->isEnabled());
        EXPECT_FALSE(a.ColorMatrixFilter_value->isEnabled());
        EXPECT_FALSE(a.ColorMatrixFilter_contrast->isEnabled());
        return;
    }
    EXPECT_EQ(f.status(), "Select effects #666666");
    f.select("List_EffectsColorMatrixFilter", 4);
    // Expected for a PreviewOnly layer as well: the preset choice shows the title, and the refusal
    // text is looked for only after the slider release.
    EXPECT_EQ(f.status(), "Color Correction #666666");
    f.slide("ColorMatrixFilter_value", 20);
    if (row.state == LayerState::PreviewOnly) {
        EXPECT_EQ(f.status(), std::string(kAtApply[row.target]) + " #666666");
        EXPECT_TRUE(preview->empty());
        EXPECT_TRUE(document->empty());
        return;
    }
    EXPECT_EQ(f.status(), "Color Correction #666666");
    // Asserted rather than expected, because front() on an empty list is undefined.
    ASSERT_EQ(preview->size(), 1u);
    ASSERT_EQ(document->size(), 1u);
    // Preset 4 at value 20 gives 1 + 20/10 = 3 in the first cell.
    EXPECT_EQ(preview->front().as<rt::ColorMatrixFilter>()->matrix[0], 3);
    EXPECT_EQ(preview->front().as<rt::ColorMatrixFilter>()->matrix,
              document->front().as<rt::ColorMatrixFilter>()->matrix);
}

// One photo row plus six targets in three states makes 19 rows.
std::vector<TargetRow> allTargetRows() {
    std::vector<TargetRow> rows{{1, LayerState::Complete}};
    for (int target = 2; target <= 7; ++target)
        for (LayerState state : {LayerState::Absent, LayerState::PreviewOnly, LayerState::Complete})
            rows.push_back({target, state});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Targets, ColorMatrixTargets, testing::ValuesIn(allTargetRows()),
                         [](const testing::TestParamInfo<TargetRow>& info) {
                             return std::string(fixtures::layerName(info.param.target)) +
                                    fixtures::stateName(info.param.state);
                         });

// A new target starts at preset 0: the photo, texture and text lose their matrix, the effect layers keep
// theirs (it may be their own preset's), and the previous target keeps the matrix it was given.
TEST(ColorMatrixPanel, ChangingTheTargetKeepsTheOldTargetsMatrix) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::prepareLayer(f, 2, LayerState::Complete);
    fixtures::prepareLayer(f, 4, LayerState::Complete);
    // The lists are filled directly, so these matrices do not come from the panel, and what
    // happens to them can be put down to the target choices alone.
    a.TextureBitmap_Small_myFilters = {rt::ColorMatrixFilter{}};
    a.TextureBitmap_Large_myFilters = {rt::ColorMatrixFilter{}};
    a.VFX_Small_myFilters = {rt::ColorMatrixFilter{}};
    a.VFX_Large_myFilters = {rt::ColorMatrixFilter{}};
    f.select("EffectsList", 6);
    f.select("ColorMatrix_ApplyList", 1);
    // No slider is moved: the choice of a preset is enough to give the photo its one matrix.
    f.select("List_EffectsColorMatrixFilter", 6);
    f.select("ColorMatrix_ApplyList", 2);
    EXPECT_EQ(a.MainSpriteBitmap_myFilters.size(), 1u);
    EXPECT_TRUE(a.TextureBitmap_Small_myFilters.empty());
    // Looks at the display member as well as the list, since stripping the list without assigning
    // it again would leave the old matrix showing.
    EXPECT_TRUE(a.TextureBitmap_Large->filters().empty());
    EXPECT_EQ(f.status(), "Select effects #666666");
    f.select("ColorMatrix_ApplyList", 4);
    EXPECT_EQ(a.VFX_Small_myFilters.size(), 1u);
    EXPECT_EQ(a.VFX_Large_myFilters.size(), 1u);
}

// Undo is tapped without choosing a target first, so it has to work on the layers by itself and
// not on a current selection.
TEST(ColorMatrixPanel, UndoStripsEveryCompleteLayerAndClosesThePanel) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    for (int target = 2; target <= 7; ++target)
        fixtures::prepareLayer(f, target, target == 6 ? LayerState::PreviewOnly : LayerState::Complete);
    // Each list gets a matrix on either side of a blur. Two matrices are needed to tell a layer
    // that loses all of them from one that loses just the first.
    for (int target = 1; target <= 7; ++target) {
        auto [preview, document] = fixtures::targetLists(a, target);
        *preview = {rt::ColorMatrixFilter{}, rt::BlurFilter{}, rt::ColorMatrixFilter{}};
        *document = *preview;
    }
    f.select("EffectsList", 6);
    f.tap("PopColorMatrixFilter_Undo");
    EXPECT_FALSE(a.PopColorMatrixFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    // Everything goes but the blur; the VFX layer loses only its first matrix; the smoke layer lacks its
    // document member and is passed over.
    const std::size_t left[] = {1, 1, 1, 2, 1, 3, 1};
    // Each list starts with three filters: losing both matrices leaves 1, losing the first leaves
    // 2, and being passed over leaves 3. The array starts at 0 and the targets at 1, hence target
    // - 1.
    for (int target = 1; target <= 7; ++target) {
        auto [preview, document] = fixtures::targetLists(a, target);
        EXPECT_EQ(preview->size(), left[target - 1]) << target;
        EXPECT_EQ(document->size(), left[target - 1]) << target;
    }
}

// The canvases draw the same colours: keep red at 100 blackens the blue part of the photo on both.
TEST(ColorMatrixPanel, PreviewAndDocumentShowTheSameColours) {
    QTemporaryDir dir;
    drive::Drive d;
    openPhoto(d, dir);
    d.run("select EffectsList 6\nselect ColorMatrix_ApplyList 1\nselect List_EffectsColorMatrixFilter 7\n"
          "slide ColorMatrixFilter_value 100");
    // Preset 7 at 100 zeroes the green and blue rows, so pure blue comes out with all three
    // colours at 0, while the alpha row keeps it opaque.
    EXPECT_EQ(d.run("print pixel document 300 200").at(0), "pixel #ff000000");
    EXPECT_EQ(d.run("print pixel preview 400 300").at(0), "pixel #ff000000");
    // The two canvases are compared with each other here, not with a fixed colour.
    EXPECT_EQ(d.run("print pixel document 20 20").at(0), d.run("print pixel preview 20 20").at(0));
}

} // namespace
