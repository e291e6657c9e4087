/*
 * Tests the main screen's states and the rules for when a control reacts, then the script driver
 * that these tests rely on. The screen tests run a script through Drive and compare printed
 * answers, mostly through expectChecks, which accepts either a control's attribute or a whole
 * query. The control rules share a fixture that starts with a photo shown and the blur panel open.
 * The later tests pin the driver's text forms directly: numbers, filters, script words and error
 * lines, on which the string comparisons elsewhere depend.
 */
#include "runtime/ui/Slider.h"
#include "support/driver/Drive.h"
#include "support/driver/FilterText.h"
#include "support/driver/Format.h"
#include "support/driver/Script.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using drive::Drive;

// A small photo on disk for the gallery to hand over.
struct PhotoFile {
    // Owns the folder, so the path is valid only while this object lives.
    QTemporaryDir dir;
    std::string path;
    PhotoFile() {
        // The size and the single colour are what the document queries below expect: 40x30 and
        // #c82828.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        path = (dir.path() + "/photo.png").toStdString();
        image.save(QString::fromStdString(path));
    }
};

// One expectation on a printed answer: a query and the value it must show. A key of the form
// "NAME.attr" reads `attr=` from `print NAME`; any other key is a whole query whose line must match.
using Check = std::pair<std::string, std::string>;

// Checks run in order, each as its own script, so a row can list its queries in any order as long
// as they only print.
void expectChecks(Drive& d, const std::vector<Check>& checks) {
    for (const auto& [key, expected] : checks) {
        const auto dot = key.find('.');
        // Both conditions are needed: a query such as "print file private Font.dat" contains a dot
        // too, and only its spaces mark it as a whole query. "BlurXSlider.enabled" has none, so it
        // becomes "print BlurXSlider" and the value of enabled.
        if (dot != std::string::npos && key.find(' ') == std::string::npos) {
            const std::string line = d.run("print " + key.substr(0, dot)).at(0);
            EXPECT_EQ(drive::valueOf(line, key.substr(dot + 1)), expected) << line;
        } else {
            // A whole query is compared with the first line of its answer; at(0) throws if there
            // is none.
            EXPECT_EQ(d.run(key).at(0), expected);
        }
    }
}

// Stops with the gallery asked and not yet answered; the script that follows decides between a
// pick, a cancel or leaving it waiting.
const std::string kOpen = "tap SeleButton\ntap PopOpenPhoto_Gallery\n";

// One launch and script with the state it should end in. The script is a std::string because most
// rows build it from kOpen.
struct ScreenRow {
    const char* name;
    const char* args;
    std::string script; // "PHOTO" stands for the photo file's path
    std::vector<Check> checks;
};

// Replaces each PHOTO, five characters long, with the path. The search restarts at the beginning
// after a replacement, so the path itself must not contain PHOTO; the lower-case photo.png does
// not match.
std::string withPhoto(std::string script, const std::string& path) {
    for (auto at = script.find("PHOTO"); at != std::string::npos; at = script.find("PHOTO"))
        script.replace(at, 5, path);
    return script;
}

class ScenarioMainScreen : public ::testing::TestWithParam<ScreenRow> {};

TEST_P(ScenarioMainScreen, States) {
    const ScreenRow& row = GetParam();
    PhotoFile photo;
    Drive d(row.args);
    d.run(withPhoto(row.script, photo.path));
    expectChecks(d, row.checks);
    // The checks can pass even if a command was rejected, so the run is also required to be free
    // of script errors.
    EXPECT_FALSE(d.failed()) << d.last();
}

// The rows follow the photo area through its three contents: the placeholder icon, the busy
// indicator and the picture. Loading leaves the gallery unanswered to hold the middle state. A
// cancel returns to the icon but keeps the pop-up open, while a shown photo closes it, enables
// Save and turns the Open button into Close.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScenarioMainScreen,
    ::testing::Values(
        ScreenRow{"Empty",
                  "",
                  "",
                  {{"print state HG_Photo", "state HG_Photo PhotoIcon align=middle"},
                   {"myBusyIndicator.visible", "0"},
                   {"Editdisplay.visible", "0"},
                   {"SeleButton.text", "\"Open\""},
                   {"SaveButton.enabled", "0"},
                   {"PopOpenPhoto.open", "0"}}},
        ScreenRow{"OpenShowsPopUp", "", "tap SeleButton\ntap SeleButton", {{"PopOpenPhoto.open", "1"}}},
        ScreenRow{"PlaceholderActsAsOpen", "", "tap PhotoIcon", {{"PopOpenPhoto.open", "1"}}},
        ScreenRow{"Loading",
                  "",
                  kOpen,
                  {{"print state HG_Photo", "state HG_Photo myBusyIndicator align=middle"},
                   {"myBusyIndicator.visible", "1"},
                   {"SaveButton.enabled", "0"},
                   {"print status", "status \" Loading...\" #666666"}}},
        ScreenRow{"CancelBackToEmpty",
                  "",
                  kOpen + "gallery cancel",
                  {{"print state HG_Photo", "state HG_Photo PhotoIcon align=middle"},
                   {"myBusyIndicator.visible", "0"},
                   {"PopOpenPhoto.open", "1"},
                   {"print status", "status \"Browsing canceled\" #ff6666"}}},
        ScreenRow{"GalleryUnsupported",
                  "--gallery unsupported",
                  kOpen,
                  {{"print state HG_Photo", "state HG_Photo PhotoIcon align=middle"},
                   {"print status", "status \"Browsing Unsupported. use File Browser\" #ff6666"}}},
        ScreenRow{"Shown",
                  "",
                  kOpen + "gallery pick PHOTO\nwait",
                  {{"print state HG_Photo", "state HG_Photo Editdisplay align=top"},
                   {"Editdisplay.visible", "1"},
                   {"myBusyIndicator.visible", "0"},
                   {"SeleButton.text", "\"Close\""},
                   {"SaveButton.enabled", "1"},
                   {"PopOpenPhoto.open", "0"},
                   {"print state isClose", "state isClose 1"},
                   {"print status", "status \"Lumivex\" #666666"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The blur panel open on a shown photo: the panel's opening state is set from code.
class ScenarioControlRules : public ::testing::Test {
protected:
    // Declared before the Drive, so the photo's folder is removed only after the app has gone.
    PhotoFile photo;
    Drive d;
    void SetUp() override {
        // Entry 5 opens the blur panel. A failure here is fatal, so the test body does not run on
        // a half-prepared screen.
        d.run(kOpen + "gallery pick " + photo.path + "\nwait\nselect EffectsList 5");
        ASSERT_FALSE(d.failed()) << d.last();
    }
};

// The panel's title in the normal tone is the evidence: it would have been overwritten by a
// handler that ran.
TEST_F(ScenarioControlRules, ValuesSetFromCodeFireNothing) {
    // Had the target list's reset to 0 fired, the status would read "Select target" in the alert tone.
    expectChecks(d, {{"print status", "status \"Blur\" #666666"},
                     {"BlurFilter_ApplyList.index", "0"},
                     {"EffectsList.index", "-1"},
                     {"PopBlurFilter.open", "1"}});
}

TEST_F(ScenarioControlRules, DisabledAndCoveredControlsFireNothing) {
    // With target 0 selected the slider is disabled, so the drag must leave the preview's filter
    // list empty.
    d.run("slide BlurXSlider 10\nprint filters EditdisplayBitmap_myFilters");
    EXPECT_EQ(d.last(), "filters EditdisplayBitmap_myFilters []");
    EXPECT_EQ(drive::valueOf(d.run("print BlurXSlider").at(0), "enabled"), "0");

    // The back key with a panel open shows the refusal; the window covers the panel's controls.
    d.run("back\nframe\nselect BlurFilter_ApplyList 1");
    expectChecks(d, {{"print windows", "windows [MsgBox \"tap on Done or Undo to save effects\"]"},
                     {"BlurFilter_ApplyList.index", "0"},
                     {"print status", "status \"Blur\" #666666"}});
    // Button 1 dismisses the message window. The same selection that was ignored above now takes
    // effect, which shows that the window was what blocked it.
    d.run("window button 1\nselect BlurFilter_ApplyList 1");
    EXPECT_EQ(drive::valueOf(d.run("print BlurFilter_ApplyList").at(0), "index"), "1");
}

// Both halves select an item twice in effect, since index 0 is already selected on opening.
TEST_F(ScenarioControlRules, ReselectingTheSelectedItemFiresNothing) {
    // Had this fired, the choice of item 0 would have put "Select target" in the status.
    d.run("select BlurFilter_ApplyList 0");
    expectChecks(d, {{"print status", "status \"Blur\" #666666"}, {"BlurXSlider.enabled", "0"}});
    // The first selection picks a real target and enables the slider; the repeat must leave the
    // slider and the title as they are.
    d.run("select BlurFilter_ApplyList 1\nselect BlurFilter_ApplyList 1");
    expectChecks(d, {{"BlurXSlider.enabled", "1"}, {"print status", "status \"Blur\" #666666"}});
}

TEST_F(ScenarioControlRules, OneDragEndPerRelease) {
    // A target has to be chosen first, because the slider is disabled at index 0.
    d.run("select BlurFilter_ApplyList 1");
    // The driver hands out a general control, so the cast also confirms that this name belongs to
    // a slider before its signal is connected.
    auto* slider = dynamic_cast<rt::Slider*>(d.control("BlurXSlider"));
    ASSERT_NE(slider, nullptr);
    std::vector<double> ends;
    QObject::connect(slider, &rt::Slider::changeEnd, [&](double v) { ends.push_back(v); });
    d.run("slide BlurXSlider 10\nslide BlurXSlider 4");
    // Comparing the whole list catches both a missing and a repeated signal: two drags give
    // exactly two values, in order.
    EXPECT_EQ(ends, (std::vector<double>{10, 4}));
    const std::string filters = d.run("print filters MainSpriteBitmap_myFilters").at(0);
    // rfind with position 0 is a prefix test. It checks that the list begins with a blur at 4, the
    // value of the second drag, and leaves the remaining parameters open.
    EXPECT_EQ(filters.rfind("filters MainSpriteBitmap_myFilters [blur{blurX=4,", 0), 0u) << filters;
}

// The queries of the layer document read the real fields and the renderer's own drawing.
TEST(ScenarioDocumentQueries, ShownPhoto) {
    PhotoFile photo;
    QTemporaryDir out;
    // The path goes into the script without quotes, so it must contain neither a space nor a #.
    const std::string png = (out.path() + "/document.png").toStdString();
    Drive d;
    d.run(kOpen + "gallery pick " + photo.path + "\nwait");
    // The document keeps the photo's own 40x30, while the preview is fitted to a width of 540: 540
    // / 40 = 13.5, and 30 * 13.5 = 405. Pixel 39,29 is the last one of the document, and #ffc82828
    // is opaque 200, 40, 40 in hexadecimal.
    EXPECT_EQ(d.output("print field MainSprite\n"
                       "print field Editdisplay\n"
                       "print field EditdisplayBitmap\n"
                       "print children MainSprite\n"
                       "print chain MainSpriteBitmap\n"
                       "print state main_img_width\n"
                       "print pixel document 39 29\n"
                       "render document " +
                       png + "\n"),
              "field MainSprite 40x30 x=0 y=0 rotation=0 alpha=1 blend=NORMAL parent=none\n"
              "field Editdisplay 540x405 x=0 y=0 rotation=0 alpha=1 blend=NORMAL parent=none\n"
              "field EditdisplayBitmap 540x405 x=0 y=0 rotation=0 alpha=1 blend=NORMAL parent=Editdisplay\n"
              "children MainSprite [MainSpriteBitmap]\n"
              "chain MainSpriteBitmap []\n"
              "state main_img_width 40\n"
              "pixel #ffc82828\n"
              "rendered 40x30\n");
    // Reads the written file back, so the picture itself is checked and not only the printed size.
    EXPECT_EQ(QImage(QString::fromStdString(png)).pixel(0, 0), qRgb(200, 40, 40));
    EXPECT_FALSE(d.failed()) << d.last();
}

// With no photo the Save button is disabled and the pop-ups' buttons are hidden: no gesture reaches them.
TEST(ScenarioControlRulesIdle, DisabledAndHiddenButtonsFireNothing) {
    Drive d;
    // The three taps aim at a disabled button and at buttons inside two closed pop-ups. The status
    // staying at its start text, with no calls and no saved files, shows that no handler ran.
    d.run("tap SaveButton\ntap PopOpenPhoto_Gallery\ntap PopSavePhoto_SaveCmd");
    expectChecks(d, {{"PopSavePhoto.open", "0"},
                     {"print state HG_Photo", "state HG_Photo PhotoIcon align=middle"},
                     {"print status", "status \"Lumivex Pro\" #666666"},
                     {"print calls", "calls []"},
                     {"print files documents", "files documents []"}});
}

// A number and the exact text the driver prints for it.
struct NumberRow {
    double value;
    const char* text;
};

class DriveNumbers : public ::testing::TestWithParam<NumberRow> {};

TEST_P(DriveNumbers, UpToFourDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(drive::number(GetParam().value), GetParam().text);
}

// The edges are rounding and sign: -0.00004 rounds to zero and must lose its minus, 0.1 + 0.2 must
// not show its binary remainder, 2.123456 rounds up to 2.1235, and 1e9 is written out without an
// exponent.
INSTANTIATE_TEST_SUITE_P(Forms, DriveNumbers,
                         ::testing::Values(NumberRow{0, "0"}, NumberRow{-0.0, "0"}, NumberRow{-0.00004, "0"},
                                           NumberRow{12, "12"}, NumberRow{1.5, "1.5"},
                                           NumberRow{0.1 + 0.2, "0.3"}, NumberRow{2.123456, "2.1235"},
                                           NumberRow{-7.25, "-7.25"}, NumberRow{1e9, "1000000000"}));

// Builds one filter of each kind in the order of the expected texts below; the two lists are
// matched by position, so a new kind has to be added at the same place in both. Several filters
// keep their defaults, which pins those values as well.
rt::FilterList filterOfEveryKind() {
    rt::ConvolutionFilter convolution;
    // Nine values fill the default 3 by 3 matrix, so matrixX and matrixY need no setting.
    convolution.matrix = {0, 1, 0, 1, -4, 1, 0, 1, 0};
    rt::DisplacementMapFilter displacement;
    // The map is printed only by its size, 8x4, so its pixels don't matter here.
    displacement.mapBitmap = rt::PixelBuffer::create(8, 4);
    displacement.mapPoint = {2, 3};
    displacement.componentY = rt::Channel::Green;
    displacement.scaleX = 10.5;
    displacement.scaleY = -3;
    displacement.mode = rt::DisplacementMode::Color;
    displacement.color = 0xFF0000;
    displacement.alpha = 0.5;
    rt::BevelFilter bevel;
    // Full here and Outer below, with the gradient glow's default inner, put all three type words
    // in the expected texts.
    bevel.type = rt::BevelType::Full;
    rt::GradientBevelFilter gradientBevel;
    // Three lists of equal length: colours, their alphas and their ratios. Entry 1 is black at
    // alpha 0.25 and ratio 255.
    gradientBevel.gradient = {{0xFFFFFF, 0x000000}, {1, 0.25}, {0, 255}};
    gradientBevel.type = rt::BevelType::Outer;
    return {rt::BlurFilter{},        rt::ColorMatrixFilter{}, convolution, displacement,
            rt::DropShadowFilter{},  rt::GlowFilter{},        bevel,       gradientBevel,
            rt::GradientGlowFilter{}};
}

TEST(DriveFilterForms, EveryKindWithItsParametersInOrder) {
    const rt::FilterList filters = filterOfEveryKind();
    const std::vector<std::string> expected = {
        "blur{blurX=4,blurY=4,quality=1}",
        "colormatrix{matrix=[1,0,0,0,0,0,1,0,0,0,0,0,1,0,0,0,0,0,1,0]}",
        "convolution{matrixX=3,matrixY=3,matrix=[0,1,0,1,-4,1,0,1,0],divisor=1,bias=0,preserveAlpha=1,clamp="
        "1,"
        "color=#000000,alpha=0}",
        "displacement{map=8x4,mapPoint=2,3,componentX=red,componentY=green,scaleX=10.5,scaleY=-3,mode=color,"
        "color=#ff0000,alpha=0.5}",
        "dropshadow{distance=4,angle=45,color=#000000,alpha=1,blurX=4,blurY=4,strength=1,quality=1,inner=0,"
        "knockout=0,hideObject=0}",
        "glow{color=#ff0000,alpha=1,blurX=6,blurY=6,strength=2,quality=1,inner=0,knockout=0}",
        "bevel{distance=4,angle=45,highlightColor=#ffffff,highlightAlpha=1,shadowColor=#000000,shadowAlpha=1,"
        "blurX=4,blurY=4,strength=1,quality=1,type=full,knockout=0}",
        "gradientbevel{distance=4,angle=45,colors=[#ffffff,#000000],alphas=[1,0.25],ratios=[0,255],blurX=4,"
        "blurY=4,strength=1,quality=1,type=outer,knockout=0}",
        "gradientglow{distance=4,angle=45,colors=[],alphas=[],ratios=[],blurX=4,blurY=4,strength=1,quality=1,"
        "type=inner,knockout=0}"};
    // Fatal on purpose: the loop indexes both lists by the same number, and the later lines use
    // entries 0 and 5.
    ASSERT_EQ(filters.size(), expected.size());
    for (std::size_t i = 0; i < filters.size(); ++i)
        EXPECT_EQ(drive::filterText(filters[i]), expected[i]);
    // A list is its filters' texts in square brackets with one space between them, and an empty
    // list is just the brackets.
    EXPECT_EQ(drive::filterListText({filters[0], filters[5]}), "[" + expected[0] + " " + expected[5] + "]");
    EXPECT_EQ(drive::filterListText({}), "[]");
}

TEST(DriveScriptWords, QuotesEscapesAndComments) {
    const auto parsed = drive::parseScript("type \"a \\\"b\\\" \\\\ c\" # comment\n"
                                           "  tap   X#trailing\n"
                                           "print file private \"#not a comment\"\n");
    ASSERT_TRUE(parsed.errors.empty());
    ASSERT_EQ(parsed.lines.size(), 3u);
    EXPECT_EQ(parsed.lines[0].words, (std::vector<std::string>{"type", "a \"b\" \\ c"}));
    EXPECT_EQ(parsed.lines[1].words, (std::vector<std::string>{"tap", "X"}));
    // Line numbers count from 1.
    EXPECT_EQ(parsed.lines[2].number, 3);
    EXPECT_EQ(parsed.lines[2].words.back(), "#not a comment");
    // Quoting is the reverse direction: quotes and backslashes get a backslash, and line breaks
    // become \r and \n, so a printed value stays on one line.
    EXPECT_EQ(drive::quoteText("a\"b\\c\r\nd"), "\"a\\\"b\\\\c\\r\\nd\"");
}

TEST(DriveScriptErrors, ReportedWithTheirLineAndTheRunGoesOn) {
    Drive d;
    EXPECT_EQ(d.output("tap NoSuchControl\n"
                       "# a comment\n"
                       "\n"
                       "print state no_such_field\n"
                       "frobnicate\n"
                       "type \"unterminated\n"
                       "print app\n"),
              "error 1: unknown control NoSuchControl\n"
              "error 4: unknown field no_such_field\n"
              "error 5: unknown command frobnicate\n"
              "error 6: unterminated quote\n"
              "app running\n");
    // A later command that succeeds does not clear the failure, which is why other tests can check
    // it once at their end.
    EXPECT_TRUE(d.failed());
}

} // namespace
