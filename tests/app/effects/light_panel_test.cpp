/*
 * Runs the same panel cases against the light and the smoke overlay, with the differences between
 * them held in a Twin. A case starts its own app with a photo open, may write its own overlay
 * pictures, then works the panel by control names: open, choose a preset, move sliders and lists,
 * then Done or Undo. Choosing starts a decode that must finish before the preview member can be
 * checked. Done adds the document member and drops the decoded source, so expected pixels, built
 * by calling the overlay functions directly, have to be made before it.
 */
#include "app/open_photo_app.h"
#include "effects/light_smoke.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Which of the twin layers a case drives, by the names its panel, members and entry go by.
struct Twin {
    // Goes into control names, such as PopLight_Done, and asset paths, such as
    // assets/Light/Light_2.png.
    const char* name; // "Light" or "Smoke"
    // Index in the main effects list. Where expectations differ, 13 is also the test for the light
    // twin.
    int entry;
    const char* title;
    int blendAtChoice; // for preset index 0
    rt::BlendMode blendModeAtChoice;
    const char* hintMarker;
    // Pointers to members let one case body reach either twin's fields through app().* without a
    // branch.
    std::shared_ptr<rt::Bitmap> Lumivex::*small;
    std::shared_ptr<rt::Bitmap> Lumivex::*large;
    rt::PopUpPanel* Lumivex::*panel;
    int target; // in the filter panels' target list
};

const Twin kLight{"Light",
                  13,
                  "Light Effects",
                  1,
                  rt::BlendMode::Add,
                  "Light_help",
                  &Lumivex::Light_Bitmap_Small,
                  &Lumivex::Light_Bitmap_Large,
                  &Lumivex::PopLight,
                  5};
const Twin kSmoke{"Smoke",
                  12,
                  "Smoke Effects",
                  0,
                  rt::BlendMode::Normal,
                  "Smoke_help",
                  &Lumivex::Smoke_Bitmap_Small,
                  &Lumivex::Smoke_Bitmap_Large,
                  &Lumivex::PopSmoke,
                  6};

// googletest finds this by argument-dependent lookup, so it must stay in Twin's namespace.
// Failures then print the name instead of raw bytes.
void PrintTo(const Twin& t, std::ostream* out) {
    *out << t.name;
}

std::string nameOf(const Twin& t, const char* suffix) {
    return std::string("Pop") + t.name + "_" + suffix;
}

// The 800 × 600 photo open (PreviewScale 0.675); overlay pictures of the case's own can replace the files.
class OverlayApp : public fixtures::OpenPhotoApp {
public:
    using OpenPhotoApp::OpenPhotoApp;

    // File numbers start at 1 and preset indexes at 0, so preset 1 reads number 2. Write the
    // picture before choosing its preset, because the choice reads it.
    void writeOverlay(const Twin& t, int number, const QByteArray& bytes) {
        // The first arg fills both %1 places, the second fills %2.
        QFile file(app().installPath(QStringLiteral("assets/%1/%1_%2.png").arg(t.name).arg(number)));
        // A failed ASSERT returns from this helper alone; the calling case goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void writeOverlay(const Twin& t, int number, int w, int h, QColor colour = QColor(255, 255, 255, 255)) {
        QImage picture(w, h, QImage::Format_ARGB32);
        picture.fill(colour);
        writeOverlay(t, number, fixtures::pngOf(picture));
    }
    // The hints' message windows would stand in front of the gestures that follow a Done.
    void quietHints() {
        // With the marker present, Done shows no hint. A case that checks that Done writes the
        // marker must not call this first.
        app().writeMarkerFile(QStringLiteral("Light_help"));
        app().writeMarkerFile(QStringLiteral("Smoke_help"));
    }
    void open(const Twin& t) { select("EffectsList", t.entry); }
    void choose(const Twin& t, int preset) {
        select(nameOf(t, "EffectsList").c_str(), preset);
        // The decode is asynchronous, so without this wait the member could still be null or the
        // one from the earlier choice.
        EXPECT_TRUE(host().waitIdle(10000));
    }
    void slideTo(const Twin& t, const char* suffix, double value) { slide(nameOf(t, suffix).c_str(), value); }
    rt::Slider& slider(const Twin& t, const char* suffix) {
        // The cast to a reference throws std::bad_cast if the name belongs to another kind of
        // control, which fails the case at once.
        return dynamic_cast<rt::Slider&>(control(nameOf(t, suffix).c_str()));
    }
    rt::List& list(const Twin& t, const char* suffix) {
        return dynamic_cast<rt::List&>(control(nameOf(t, suffix).c_str()));
    }
    // Returns the app's own pointer by reference, so a later read sees a replacement. Copy it to
    // hold on to the earlier member.
    std::shared_ptr<rt::Bitmap>& small(const Twin& t) { return app().*t.small; }
    std::shared_ptr<rt::Bitmap>& large(const Twin& t) { return app().*t.large; }
    // The outer parentheses are needed because -> binds tighter than .*.
    bool panelOpen(const Twin& t) { return (app().*t.panel)->isOpen(); }
    void done(const Twin& t) { tap(nameOf(t, "Done").c_str()); }
};

// A null member or one without pixels gives an invalid QSize, so a comparison fails instead of
// dereferencing null.
QSize sizeOf(const std::shared_ptr<rt::Bitmap>& member) {
    return member && member->bitmapData() ? member->bitmapData()->rect().size() : QSize();
}

class LightSmokePanel : public ::testing::TestWithParam<Twin> {};

TEST_P(LightSmokePanel, OpeningResetsTheControlsAndAsksForAPreset) {
    const Twin& t = GetParam();
    OverlayApp f;
    f.open(t);
    EXPECT_TRUE(f.panelOpen(t));
    EXPECT_EQ(f.status(), "Select effects #444444");
    EXPECT_EQ(f.list(t, "EffectsList").selectedIndex(), -1);
    // The blend list already shows the twin's starting blend, although no preset is chosen yet.
    EXPECT_EQ(f.list(t, "BlendMode").selectedIndex(), t.blendAtChoice);
    EXPECT_EQ(f.list(t, "rotation").selectedIndex(), 0);
    for (const char* s : {"Size", "X", "Y"})
        EXPECT_EQ(f.slider(t, s).value(), 0) << s;
    EXPECT_FALSE(f.small(t));

    // Before a preset, a slider springs back and no picture is read.
    f.slideTo(t, "X", 40);
    EXPECT_EQ(f.slider(t, "X").value(), 0);
    EXPECT_EQ(f.status(), "Select effects #444444");
    EXPECT_FALSE(f.small(t));
}

TEST_P(LightSmokePanel, PresetBuildsThePreviewAndDoneBothMembers) {
    const Twin& t = GetParam();
    OverlayApp f;
    // Number 2 is the picture behind preset index 1, chosen below.
    f.writeOverlay(t, 2, 400, 300);
    f.open(t);
    f.choose(t, 1);
    EXPECT_EQ(f.status(), "Lumivex #444444");
    ASSERT_TRUE(f.small(t));
    EXPECT_FALSE(f.large(t));
    // The height is 202.5 before rounding and loses its half.
    EXPECT_EQ(sizeOf(f.small(t)), QSize(270, 202)); // 400 × 300 at 0.675
    EXPECT_EQ(f.small(t)->blendMode(), t.blendModeAtChoice);
    EXPECT_EQ(f.small(t)->parent(), f.app().Editdisplay.get());

    f.slideTo(t, "Size", -50);
    f.slideTo(t, "X", 50);
    f.slideTo(t, "Y", 25);
    f.select(nameOf(t, "rotation").c_str(), 2);
    f.select(nameOf(t, "BlendMode").c_str(), 3);
    // 300 × 400 halved is 150 × 200; at 0.675 that is 101.25 × 135, and the fraction is dropped.
    EXPECT_EQ(sizeOf(f.small(t)), QSize(101, 135)); // turned to 300 × 400, halved, scaled
    // X and Y are percentages of the canvas. The preview is 540 × 405, so 50 and 25 give 270 and
    // 101.25.
    EXPECT_DOUBLE_EQ(f.small(t)->x(), 540 / 100.0 * 50);
    EXPECT_DOUBLE_EQ(f.small(t)->y(), 405 / 100.0 * 25);
    EXPECT_FALSE(f.large(t));

    f.done(t);
    EXPECT_FALSE(f.panelOpen(t));
    EXPECT_EQ(f.status(), "Lumivex #666666");
    // The decoded source is released by Done; the two members keep their own pixels.
    EXPECT_FALSE(f.app().temp_BitmapData);
    ASSERT_TRUE(f.small(t) && f.large(t));
    EXPECT_EQ(sizeOf(f.large(t)), QSize(150, 200));
    EXPECT_EQ(f.large(t)->parent(), f.app().MainSprite.get());
    // The same percentages on the 800 × 600 document: 50 % of 800 and 25 % of 600.
    EXPECT_DOUBLE_EQ(f.large(t)->x(), 400);
    EXPECT_DOUBLE_EQ(f.large(t)->y(), 150);
    // Index 3 names a different mode for each twin, since each has its own blend table.
    const rt::BlendMode expected = t.entry == 13 ? rt::BlendMode::Overlay : rt::BlendMode::Screen;
    EXPECT_EQ(f.large(t)->blendMode(), expected);
    EXPECT_TRUE(f.app().markerFileExists(t.hintMarker));
}

TEST_P(LightSmokePanel, AFilterOnTheFinishedLayerSurvivesTheNextPicture) {
    const Twin& t = GetParam();
    OverlayApp f;
    f.quietHints();
    f.open(t);
    f.choose(t, 1);
    f.done(t);
    f.select("EffectsList", 5);
    f.select("BlurFilter_ApplyList", t.target);
    f.slide("BlurXSlider", 10);
    f.tap("PopBlurFilter_Done");
    // The slider move left exactly one filter on the preview member, the baseline for the counts
    // at the end.
    ASSERT_EQ(f.small(t)->filters().size(), 1u);

    // Re-opened, Done without a picture keeps the finished layer as it is. Held, so a new member cannot
    // take the address of a freed one and pass for it.
    const std::shared_ptr<rt::Bitmap> finished = f.large(t);
    f.open(t);
    f.done(t);
    EXPECT_EQ(f.large(t), finished);

    f.open(t);
    f.choose(t, 2);
    f.done(t);
    ASSERT_TRUE(f.small(t) && f.large(t));
    EXPECT_NE(f.large(t), finished);
    EXPECT_FALSE(finished->parent()); // the replaced layer left the document
    // One filter, not zero or two: the new pair takes over the blur without adding it again.
    EXPECT_EQ(f.small(t)->filters().size(), 1u);
    EXPECT_EQ(f.large(t)->filters().size(), 1u);
}

TEST_P(LightSmokePanel, UndoRemovesThePairAndTheSourcePicture) {
    const Twin& t = GetParam();
    OverlayApp f;
    f.quietHints();
    f.open(t);
    // Undo before any preset has no layer to remove and just closes the panel.
    f.tap(nameOf(t, "Undo").c_str());
    EXPECT_FALSE(f.panelOpen(t));
    EXPECT_EQ(f.status(), "Lumivex #666666");

    f.open(t);
    f.choose(t, 0);
    f.done(t);
    // The second round leaves a confirmed pair plus a newer unconfirmed choice, and one Undo has
    // to clear both.
    f.open(t);
    f.choose(t, 3);
    f.tap(nameOf(t, "Undo").c_str());
    EXPECT_FALSE(f.small(t));
    EXPECT_FALSE(f.large(t));
    EXPECT_FALSE(f.app().temp_BitmapData);
    EXPECT_EQ(f.app().MainSprite->numChildren(), 1); // the photo alone
}

TEST_P(LightSmokePanel, UnreadablePicturesLeaveTheLayerAsItWas) {
    const Twin& t = GetParam();
    struct Row {
        const char* what;
        QByteArray bytes; // empty: the file is removed
        std::string status;
    };
    for (const Row& r :
         std::vector<Row>{{"missing", {}, " Error: File not found 101 #444444"},
                          {"short", QByteArray("PNG", 3), " Error: File not found 102 #444444"},
                          {"garbage", QByteArray(64, 'x'), "Image load failed. #ff6666"}}) {
        // A new app per row keeps the status, member and loader of one failure out of the next.
        OverlayApp f;
        f.open(t);
        // A good layer comes first, so that there is something the failed choice could damage.
        f.choose(t, 0);
        const std::shared_ptr<rt::Bitmap> before = f.small(t);
        ASSERT_TRUE(before);
        if (r.bytes.isEmpty())
            QFile::remove(f.app().installPath(QStringLiteral("assets/%1/%1_5.png").arg(t.name)));
        else
            f.writeOverlay(t, 5, r.bytes);
        // Preset 4 reads picture number 5, the one just removed or overwritten.
        f.choose(t, 4);
        EXPECT_EQ(f.status(), r.status) << r.what;
        EXPECT_EQ(f.small(t), before) << r.what;
        EXPECT_FALSE(f.app().BMP_loader.has_value()) << r.what;
    }
}

TEST_P(LightSmokePanel, ALateOrSupersededDecodeBuildsNothing) {
    const Twin& t = GetParam();
    OverlayApp f;
    // The two pictures differ in width so that the built size tells which one was used: 200 × 100
    // gives 135 × 67, while 100 × 100 would give 67 × 67.
    f.writeOverlay(t, 1, 100, 100);
    f.writeOverlay(t, 2, 200, 100);
    f.open(t);
    f.world().decoder->hold();
    // Plain selects rather than choose, which would wait for idle while the decoder is held.
    f.select(nameOf(t, "EffectsList").c_str(), 0);
    f.select(nameOf(t, "EffectsList").c_str(), 1);
    f.world().decoder->release();
    EXPECT_TRUE(f.host().waitIdle(10000));
    EXPECT_EQ(sizeOf(f.small(t)), QSize(135, 67)); // the second picture only

    f.world().decoder->hold();
    f.select(nameOf(t, "EffectsList").c_str(), 0);
    // Undo comes while the decode is pending; its late result must not bring the layer back.
    f.tap(nameOf(t, "Undo").c_str());
    f.world().decoder->release();
    EXPECT_TRUE(f.host().waitIdle(10000));
    EXPECT_FALSE(f.small(t));
    EXPECT_FALSE(f.app().temp_BitmapData);
    EXPECT_EQ(f.status(), "Lumivex #666666");
}

// The picture a build from scratch gives for the panel's settings now.
rt::PixelBuffer::Ptr freshPicture(OverlayApp& f, const Twin& t, double scale) {
    const lumivex::OverlayLayer& layer = t.entry == 13 ? lumivex::lightLayer() : lumivex::smokeLayer();
    // Reads the panel's controls and the decoded source as they stand, so call it after the
    // gesture and before Done, which clears temp_BitmapData.
    auto picture = lumivex::overlayPicture(*f.app().temp_BitmapData, f.list(t, "rotation").selectedIndex(),
                                           f.slider(t, "Size").value(), scale);
    // The fade comes after turning and scaling, so the ellipse fits the final size.
    if (layer.softEdge(f.list(t, "EffectsList").selectedIndex())) lumivex::fadeEllipticalEdge(*picture);
    return picture;
}

bool samePixels(const rt::PixelBuffer& a, const rt::PixelBuffer& b) {
    // Equal rectangles are a precondition for the row comparison, which reads a.width() pixels
    // from both buffers.
    if (a.rect() != b.rect()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
    return true;
}

TEST_P(LightSmokePanel, EveryRebuildShowsWhatABuildFromScratchWould) {
    const Twin& t = GetParam();
    OverlayApp f;
    f.quietHints();
    for (int number : {1, 2}) {
        // Colour and alpha vary across the picture, so a wrong turn, shift or scale changes
        // pixels; a plain fill would hide it.
        QImage picture(90, 70, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x * 2 * number, y * 3, 255 - x, (x * y * number) % 256));
        f.writeOverlay(t, number, fixtures::pngOf(picture));
    }
    f.open(t);
    f.choose(t, 0);
    struct Step {
        const char* what;
        std::function<void()> gesture;
    };
    // The steps build on each other: each starts from the settings the earlier ones left. For the
    // light twin, going from preset 0 to 1 also drops the soft edge.
    const std::vector<Step> steps{
        {"move X", [&] { f.slideTo(t, "X", 30); }},
        {"move Y", [&] { f.slideTo(t, "Y", -20); }},
        {"blend", [&] { f.select(nameOf(t, "BlendMode").c_str(), 2); }},
        {"size", [&] { f.slideTo(t, "Size", 35); }},
        {"move after size", [&] { f.slideTo(t, "X", 10); }},
        {"turn", [&] { f.select(nameOf(t, "rotation").c_str(), 3); }},
        {"other picture", [&] { f.choose(t, 1); }},
        {"move over the other picture", [&] { f.slideTo(t, "X", 60); }},
    };
    for (const Step& step : steps) {
        // This copy keeps the old buffer object alive, so it can still be asked whether it was
        // disposed.
        const rt::PixelBuffer::Ptr before = f.small(t)->bitmapData();
        step.gesture();
        ASSERT_TRUE(f.small(t)) << step.what;
        const rt::PixelBuffer::Ptr& shown = f.small(t)->bitmapData();
        EXPECT_TRUE(before->isDisposed()) << step.what; // the old pixels are freed, the new ones its own
        ASSERT_FALSE(shown->isDisposed()) << step.what;
        EXPECT_TRUE(samePixels(*shown, *freshPicture(f, t, 0.675))) << step.what;
    }
    // Must be built before Done, while the decoded source still exists; scale 1.0 is the
    // document's size.
    const auto expectedLarge = freshPicture(f, t, 1.0);
    f.done(t);
    ASSERT_TRUE(f.small(t) && f.large(t));
    // The two members must not share a buffer, or changing one would alter the other.
    EXPECT_NE(f.small(t)->bitmapData(), f.large(t)->bitmapData());
    EXPECT_TRUE(samePixels(*f.large(t)->bitmapData(), *expectedLarge));
}

INSTANTIATE_TEST_SUITE_P(Twins, LightSmokePanel, ::testing::Values(kLight, kSmoke),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LightSmokePanelNarrow, PresetChoiceShrinksOnANarrowDocument) {
    OverlayApp f(600, 450);
    f.writeOverlay(kLight, 1, 400, 300);
    f.open(kLight);
    // Opening alone sets the size: a width of 600 gives -25, where the 800-wide photo gives 0.
    EXPECT_EQ(f.slider(kLight, "Size").value(), -25);
    f.choose(kLight, 0);
    f.done(kLight);
    // 400 × 300 less 25 % is 300 × 225.
    EXPECT_EQ(sizeOf(f.large(kLight)), QSize(300, 225));
    // Preset 0 fades at the ellipse; the corners are clear.
    EXPECT_EQ(f.large(kLight)->bitmapData()->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(f.large(kLight)->bitmapData()->getPixel32(150, 112) >> 24, 255u);
}

} // namespace
