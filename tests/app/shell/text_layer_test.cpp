/*
 * Scripts the app through Drive and checks the text layer by the lines it prints. Commands go in
 * as newline-separated text, and small(), large() and content() pick single values out of the
 * replies, so most checks compare the preview member with the document member. The fixture loads a
 * photo first, and the tests open the text panel themselves. Some state outlives a single text:
 * the first release of a run is treated differently from later ones, and LaststageX and LaststageY
 * survive Undo.
 */
#include "support/driver/Drive.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using drive::Drive;
using drive::valueOf;

// A 1000 × 750 photo on a 500-pixel-wide stage: the document is 1000 × 750 and the preview 500 × 375,
// so document quantities are exactly twice the preview's.
class TextLayer : public ::testing::Test {
protected:
    // Declared before the driver and so destroyed after it, which keeps the photo on disk for as
    // long as the driver lives.
    QTemporaryDir dir;
    Drive d{"--stage 500x960"};

    void SetUp() override {
        QImage image(1000, 750, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 160));
        const QString path = dir.path() + "/photo.png";
        ASSERT_TRUE(image.save(path));
        d.run("tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick " + path.toStdString() + "\nwait");
        // The first 26 characters end just after the size, so the rest of the reply may vary. A
        // failure here is fatal and skips the test body, which would otherwise run without a
        // photo.
        ASSERT_EQ(d.run("print field MainSprite").at(0).substr(0, 26), "field MainSprite 1000x750 ");
    }
    // Many tests drop the result of run(), so a command that failed in the middle of a script is
    // reported here.
    void TearDown() override { EXPECT_FALSE(d.failed()) << d.last(); }

    // Takes the first line of the reply; at(0) throws if there is none, so a query without an
    // answer can't pass unnoticed.
    std::string line(const std::string& query) { return d.run(query).at(0); }
    std::string attr(const std::string& query, const std::string& key) { return valueOf(line(query), key); }
    double number(const std::string& query, const std::string& key) { return std::stod(attr(query, key)); }
    std::string small(const std::string& key) { return attr("print text TextField_Small", key); }
    std::string large(const std::string& key) { return attr("print text TextField_Large", key); }
    // Returns the text with both its quotes, so a text with spaces comes back whole and an empty
    // one reads as two quotes.
    std::string content(const std::string& member) {
        const std::string l = line("print text " + member);
        const auto open = l.find('"');
        return l.substr(open, l.find('"', open + 1) - open + 1);
    }
    void openPanel() { d.run("select EffectsList 0"); }
};

TEST_F(TextLayer, OpeningBuildsBothMembersCentredInTheirCanvases) {
    EXPECT_EQ(line("print text TextField_Small"), "text TextField_Small null");
    openPanel();
    EXPECT_EQ(line("print status"), "status \"Text\" #666666");
    EXPECT_EQ(attr("print PopText", "open"), "1");
    EXPECT_EQ(content("TextField_Small"), "\"Type Text Here\"");
    EXPECT_EQ(content("TextField_Large"), "\"Type Text Here\"");
    EXPECT_EQ(small("input"), "0");
    EXPECT_EQ(line("print children Editdisplay"),
              "children Editdisplay [EditdisplayBitmap TextField_SmallBitmap]");
    EXPECT_EQ(line("print children MainSprite"),
              "children MainSprite [MainSpriteBitmap TextField_LargeBitmap]");
    EXPECT_EQ(
        line("print field TextField_SmallBitmap"),
        "field TextField_SmallBitmap 500x375 x=0 y=0 rotation=0 alpha=1 blend=NORMAL parent=Editdisplay");
    EXPECT_EQ(
        line("print field TextField_LargeBitmap"),
        "field TextField_LargeBitmap 1000x750 x=0 y=0 rotation=0 alpha=1 blend=NORMAL parent=MainSprite");

    struct Member {
        const char* name;
        double w, h;
    };
    for (const Member& m : {Member{"TextField_Small", 500, 375}, Member{"TextField_Large", 1000, 750}}) {
        // In a reply such as "field TextField_Small 200x40 x=150", position 6 is the start of the
        // name, so the next space ends it and box begins at "200x40". The width is cut off before
        // the x, and stod stops the height at the following space.
        const std::string f = line(std::string("print field ") + m.name);
        const std::string box = f.substr(f.find(' ', 6) + 1);
        const double fw = std::stod(box.substr(0, box.find('x')));
        const double fh = std::stod(box.substr(box.find('x') + 1));
        // Centred on its measured text, which leaves the field's gutter to the right and below.
        EXPECT_NEAR(std::stod(valueOf(f, "x")) + fw / 2, m.w / 2, 2.5) << f;
        EXPECT_NEAR(std::stod(valueOf(f, "y")) + fh / 2, m.h / 2, 2.5) << f;
    }
}

TEST_F(TextLayer, ReopeningShowsDefaultFontWhileTheTextKeepsItsFont) {
    openPanel();
    d.run("select PopText_Fontname 3\ntap PopText_Done\nselect EffectsList 0");
    EXPECT_EQ(attr("print PopText_Fontname", "index"), "0");
    EXPECT_EQ(small("family"), "\"Abode\"");
    // Bold rebuilds the format from the panel's controls, not from the text. The font list went
    // back to entry 0 on reopening, so the chosen family is lost in both members.
    d.run("tap PopText_Bold");
    EXPECT_EQ(small("family"), "\"\"");
    EXPECT_EQ(large("family"), "\"\"");
}

// A gesture, the attribute it changes, and the value expected in the preview and in the document.
struct ControlRow {
    const char* name;
    const char* gesture;
    const char* key;
    const char* preview;
    const char* document;
};

class TextControls : public TextLayer, public ::testing::WithParamInterface<ControlRow> {};

// Sizes and spacings are percent of the canvas's shorter side: 3.75 and 7.5 pixels per unit here.
TEST_P(TextControls, ReformatBothMembers) {
    const ControlRow& row = GetParam();
    openPanel();
    d.run(row.gesture);
    EXPECT_EQ(small(row.key), row.preview);
    EXPECT_EQ(large(row.key), row.document);
    // Compared as well because a control must leave the same text in both members, whatever it
    // does to the format.
    EXPECT_EQ(content("TextField_Large"), content("TextField_Small"));
}

// Size 10 gives 10 x 3.75 = 37.5 in the preview and 10 x 7.5 = 75 in the document. Bold, italic
// and underline start off, so one tap reads 1. Font 19 is the last entry of the list.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextControls,
    ::testing::Values(ControlRow{"Size", "slide PopText_FontSize 10", "size", "37.5", "75"},
                      ControlRow{"Size20", "slide PopText_FontSize 20", "size", "75", "150"},
                      ControlRow{"Spacing", "slide PopText_Spacing 2", "spacing", "7.5", "15"},
                      ControlRow{"Bold", "tap PopText_Bold", "bold", "1", "1"},
                      ControlRow{"Italic", "tap PopText_Italic", "italic", "1", "1"},
                      ControlRow{"Underline", "tap PopText_Underline", "underline", "1", "1"},
                      ControlRow{"Font", "select PopText_Fontname 19", "family", "\"YChannel\"",
                                 "\"YChannel\""},
                      ControlRow{"Colour",
                                 "tap PopText_color\nwindow slide rSliderA 5\nwindow slide gSliderA 0\n"
                                 "window slide bSliderA 255\nwindow tap FontColor_OK",
                                 "color", "#0500ff", "#0500ff"}),
    [](const auto& info) { return std::string(info.param.name); });

// The colour window's colour follows the thumb as it is dragged; the panel's own sliders act at release.
TEST_F(TextLayer, TheColourWindowFollowsTheDragAndThePanelSlidersWaitForTheRelease) {
    openPanel();
    const std::string before = small("color");
    d.run("tap PopText_color\nwindow drag rSliderA 200");
    // The colour prints as #rrggbb; dropping the first three characters leaves green and blue,
    // which must not move while red is dragged. Red 200 is c8 and red 16 is 10 in hexadecimal.
    const std::string greenBlue = before.substr(3);
    EXPECT_EQ(line("print state MainColor_A"), "state MainColor_A #c8" + greenBlue);
    d.run("window drag rSliderA 16");
    EXPECT_EQ(line("print state MainColor_A"), "state MainColor_A #10" + greenBlue);
    EXPECT_EQ(small("color"), before); // nothing is handed back before OK
    d.run("window release rSliderA\nwindow tap FontColor_OK");
    EXPECT_EQ(small("color"), "#10" + greenBlue);

    const std::string sizeBefore = large("size");
    // The thumb is moved but still held, so the document keeps its old size; the release then
    // applies 20 x 7.5 = 150.
    d.run("drag PopText_FontSize 20");
    EXPECT_EQ(large("size"), sizeBefore);
    d.run("release PopText_FontSize");
    EXPECT_EQ(large("size"), "150");
}

TEST_F(TextLayer, FirstReleaseInTheRunEmptiesThePlaceholderAndStartsTyping) {
    openPanel();
    // The field sits around the canvas's centre; a drag of (-40, -30) moves its container there.
    d.run("canvas press 250 187\ncanvas move 230 170\ncanvas move 210 157\ncanvas release 210 157");
    EXPECT_EQ(attr("print field TextField_SmallBitmap", "x") + " " +
                  attr("print field TextField_SmallBitmap", "y"),
              "-40 -30");
    EXPECT_EQ(attr("print field TextField_LargeBitmap", "x") + " " +
                  attr("print field TextField_LargeBitmap", "y"),
              "-80 -60");
    // The recorded value is where the container stands at the release, not where the pointer is:
    // -40, although the pointer ends at 210.
    EXPECT_EQ(line("print state LaststageX"), "state LaststageX -40");
    EXPECT_EQ(line("print state LaststageY"), "state LaststageY -30");
    // The pointer travelled 40 pixels, far beyond the tap limit, yet the first release of the run
    // still counts as a tap.
    EXPECT_EQ(content("TextField_Small"), "\"\"");
    EXPECT_EQ(small("input"), "1");
    EXPECT_NE(line("print calls").find("keyboard.show()"), std::string::npos);
}

TEST_F(TextLayer, TypingChangesThePreviewUntilEnter) {
    openPanel();
    // Printing the calls also empties their log: the keyboard.show() of this tap is read here, and
    // the check after ENTER finds keyboard.hide() alone.
    d.run("canvas press 250 187\ncanvas release 250 187\nprint calls\ntype \"Hi there\"");
    EXPECT_EQ(content("TextField_Small"), "\"Hi there\"");
    EXPECT_EQ(content("TextField_Large"), "\"Type Text Here\"");
    d.run("key ENTER");
    EXPECT_EQ(content("TextField_Large"), "\"Hi there\"");
    EXPECT_EQ(small("input"), "0");
    // ENTER formats the document's text too: the size is 10 percent of the 750-pixel side.
    EXPECT_EQ(large("size"), "75");
    EXPECT_EQ(line("print calls"), "calls [keyboard.hide()]");
    // Keys after ENTER reach no field.
    d.run("type \"x\"");
    EXPECT_EQ(content("TextField_Small"), "\"Hi there\"");
}

struct EndRow {
    const char* name;
    const char* gesture;
};

class TextInputEnds : public TextLayer, public ::testing::WithParamInterface<EndRow> {};

// Whatever takes the text away while the user types also puts the soft keyboard down.
TEST_P(TextInputEnds, HidesTheKeyboard) {
    openPanel();
    // The log is read before the gesture, so the keyboard.hide() found afterwards must come from
    // the gesture itself.
    d.run("canvas press 250 187\ncanvas release 250 187\ntype \"Hi\"\nprint calls");
    d.run(GetParam().gesture);
    EXPECT_NE(line("print calls").find("keyboard.hide()"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextInputEnds,
                         ::testing::Values(EndRow{"Undo", "tap PopText_Undo"},
                                           EndRow{"Merge", "tap PopText_Done\nselect EffectsList 15"},
                                           EndRow{"PhotoClose", "tap SeleButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayer, EnterOnAnEmptyTextPutsThePlaceholderBack) {
    openPanel();
    // The first tap has already emptied the placeholder, so BACKSPACE meets an empty text and must
    // do no harm. ENTER then restores the placeholder in both members.
    d.run("canvas press 250 187\ncanvas release 250 187\nkey BACKSPACE\nkey ENTER");
    EXPECT_EQ(content("TextField_Small"), "\"Type Text Here\"");
    EXPECT_EQ(content("TextField_Large"), "\"Type Text Here\"");
}

// How far the container is dragged from its place at the previous release, and whether that must
// count as a tap.
struct TapRow {
    const char* name;
    int dx, dy;
    bool tap;
};

class TextTapRule : public TextLayer, public ::testing::WithParamInterface<TapRow> {};

// After the run's first release, a release within 5 pixels on each axis of the previous one is a tap.
TEST_P(TextTapRule, DragOfAtMostFivePixelsIsATap) {
    const TapRow& row = GetParam();
    openPanel();
    // Uses up the special first release and leaves typing again, with the container still at 0.
    // The next release is then judged by distance alone, from a state where input is known to be
    // off.
    d.run("canvas press 250 187\ncanvas release 250 187\nkey ENTER");
    ASSERT_EQ(small("input"), "0");
    d.run("canvas press 250 187\ncanvas move " + std::to_string(250 + row.dx) + " " +
          std::to_string(187 + row.dy) + "\ncanvas release " + std::to_string(250 + row.dx) + " " +
          std::to_string(187 + row.dy));
    EXPECT_EQ(small("input"), row.tap ? "1" : "0");
    // Only the first release of the run empties the placeholder, so a later tap starts typing with
    // the text still there.
    EXPECT_EQ(content("TextField_Small"), "\"Type Text Here\"");
    // The new position is recorded whether or not the release was a tap, so the next one is
    // measured from here.
    EXPECT_EQ(line("print state LaststageX"), "state LaststageX " + std::to_string(row.dx));
}

// The limit holds for each axis separately: (5, -5) is a tap although the straight distance is
// about 7.1 pixels. The two rows with 6 go over it on one axis at a time.
INSTANTIATE_TEST_SUITE_P(Rows, TextTapRule,
                         ::testing::Values(TapRow{"Still", 0, 0, true}, TapRow{"FiveAcross", 5, -5, true},
                                           TapRow{"SixRight", 6, 0, false}, TapRow{"SixUp", 0, -6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayer, UndoRemovesThePairAndTheNextTextKeepsItsPlaceholder) {
    openPanel();
    // The drag of 10 pixels leaves LaststageX at 10, a value that Undo doesn't reset and that the
    // second half of the test relies on.
    d.run("canvas press 250 187\ncanvas move 260 187\ncanvas release 260 187\nkey ENTER\ntap PopText_Undo");
    for (const char* member :
         {"TextField_Small", "TextField_Large", "TextField_SmallBitmap", "TextField_LargeBitmap"})
        EXPECT_EQ(line(std::string("print field ") + member), std::string("field ") + member + " null");
    EXPECT_EQ(line("print children Editdisplay"), "children Editdisplay [EditdisplayBitmap]");
    // Undo sets both the status text and its grey colour, unlike Done, which leaves the colour as
    // it was.
    EXPECT_EQ(line("print status"), "status \"Lumivex\" #666666");
    EXPECT_EQ(attr("print PopText", "open"), "0");
    EXPECT_EQ(line("print state LaststageX"), "state LaststageX 10");

    // The new container starts at 0, more than 5 pixels from the last release: the first tap records.
    openPanel();
    // The new container is at 0 and the last recorded position is 10. The difference is over 5, so
    // this release starts no typing and only records 0.
    d.run("canvas press 250 187\ncanvas release 250 187");
    EXPECT_EQ(small("input"), "0");
    EXPECT_EQ(line("print state LaststageX"), "state LaststageX 0");
    // Now 0 is compared with 0, which is a tap. The placeholder stays because the run's first
    // release was spent before the Undo.
    d.run("canvas press 250 187\ncanvas release 250 187");
    EXPECT_EQ(small("input"), "1");
    EXPECT_EQ(content("TextField_Small"), "\"Type Text Here\"");
}

TEST_F(TextLayer, DoneClosesThePanelAndSetsOnlyTheStatusText) {
    openPanel();
    // No font is chosen, so the turn is refused and the status turns red. That makes it visible
    // that Done replaces the words and keeps the colour.
    d.run("select PopText_rotation 2");
    EXPECT_EQ(line("print status"), "status \"Select font from above list\" #ff6666");
    d.run("tap PopText_Done");
    EXPECT_EQ(line("print status"), "status \"Lumivex\" #ff6666");
    EXPECT_EQ(attr("print PopText", "open"), "0");
    EXPECT_EQ(content("TextField_Large"), "\"Type Text Here\"");
}

struct BlendRow {
    int index;
    const char* mode;
};

class TextBlend : public TextLayer, public ::testing::WithParamInterface<BlendRow> {};

// Index 12 is the last with a mode of its own, and 13 already falls back to NORMAL. Both members
// must get the same mode.
TEST_P(TextBlend, FirstThirteenModesMapAndTheRestGiveNormal) {
    openPanel();
    d.run("select PopText_BlendMode " + std::to_string(GetParam().index));
    EXPECT_EQ(attr("print field TextField_Small", "blend"), GetParam().mode);
    EXPECT_EQ(attr("print field TextField_Large", "blend"), GetParam().mode);
    // Without a font the turn is refused, the blend mode applies all the same.
    EXPECT_EQ(line("print status"), "status \"Select font from above list\" #ff6666");
}

INSTANTIATE_TEST_SUITE_P(Rows, TextBlend,
                         ::testing::Values(BlendRow{1, "ADD"}, BlendRow{2, "ALPHA"}, BlendRow{5, "ERASE"},
                                           BlendRow{7, "INVERT"}, BlendRow{12, "SCREEN"},
                                           BlendRow{13, "NORMAL"}),
                         [](const auto& info) { return "Index" + std::to_string(info.param.index); });

TEST_F(TextLayer, ColourWindowStartsAtTheSwatchAndOkWithoutChangeKeepsIt) {
    openPanel();
    // Each channel is below 16 and so needs a leading zero in the swatch's colour: 10, 11 and 12
    // become 0a, 0b and 0c.
    d.run("tap PopText_color\nwindow slide rSliderA 10\nwindow slide gSliderA 11\nwindow slide bSliderA 12\n"
          "window tap FontColor_OK");
    EXPECT_EQ(attr("print PopText_color", "color"), "#0a0b0c");
    d.run("tap PopText_color");
    EXPECT_EQ(line("print windows"), "windows [FontColor \"Text Color\"]");
    // The 40 characters compared cover the name and the geometry: the window fills the whole 500 x
    // 960 stage. The reply goes on after them.
    EXPECT_EQ(line("print window").substr(0, 40), "window FontColor x=0 y=0 w=500 h=960 lab");
    EXPECT_EQ(attr("print rSliderA", "value"), "10");
    EXPECT_EQ(attr("print gSliderA", "value"), "11");
    EXPECT_EQ(attr("print bSliderA", "value"), "12");
    // OK without a change still rebuilds the colour from the three sliders, so it must come out
    // exactly as it went in.
    d.run("window tap FontColor_OK");
    EXPECT_EQ(line("print windows"), "windows []");
    EXPECT_EQ(attr("print PopText_color", "color"), "#0a0b0c");
    EXPECT_EQ(large("color"), "#0a0b0c");
}

} // namespace
