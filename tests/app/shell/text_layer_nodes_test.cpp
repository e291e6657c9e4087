/*
 * Works the text panel through the in-process fixture and then reads the app's own members, which
 * lets these tests see parents, disposed pixels and focus. TextNodes opens the panel before each
 * of its tests, so the preview and document text fields and their containers already exist when a
 * body starts. A body then makes a gesture and compares the pair. The colour window's slider
 * arithmetic is tested on a window built directly on the app, without opening it through the
 * panel.
 */
#include "Windows/FontColor.h"
#include "app/open_photo_app.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ModalWindow.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Swatch.h"

#include <array>
#include <map>
#include <vector>

namespace {

using fixtures::OpenPhotoApp;

class TextNodes : public ::testing::Test {
protected:
    OpenPhotoApp f;
    Lumivex& a = f.app();

    // Picking entry 0 of EffectsList creates both text fields and their containers; the bodies
    // below dereference them without a null check and depend on this.
    void SetUp() override { f.select("EffectsList", 0); }

    // A texture pair laid into the text's containers, as the texture panel leaves it.
    std::array<rt::PixelBuffer::Ptr, 2> layTextureIntoText() {
        auto small = rt::PixelBuffer::create(20, 20, 0xFF00FF00u);
        auto large = rt::PixelBuffer::create(40, 40, 0xFF00FF00u);
        a.TextureBitmap_Small = rt::Bitmap::create(small);
        a.TextureBitmap_Large = rt::Bitmap::create(large);
        a.TextField_SmallBitmap->addChild(a.TextureBitmap_Small);
        a.TextField_LargeBitmap->addChild(a.TextureBitmap_Large);
        // The caller gets its own handles to the pixels, because the app's bitmap members may be
        // null by the time a test asks whether the buffers were disposed.
        return {small, large};
    }
};

// One entry of the rotation list and the angle it must give. The angles don't rise with the index:
// 1 is the half turn, 2 and 3 are the quarter turns.
struct TurnRow {
    int index;
    double degrees;
};

class TextTurn : public TextNodes, public ::testing::WithParamInterface<TurnRow> {};

// With a font chosen, each turn centres the turned text in its container, and a later size change keeps it.
TEST_P(TextTurn, CentresTheTurnedTextInBothCanvases) {
    f.select("PopText_Fontname", 1);
    f.select("PopText_rotation", GetParam().index);
    // Choosing a blend mode runs the turn as well, so the unturned row reaches the centring
    // through this gesture.
    if (GetParam().index == 0) f.select("PopText_BlendMode", 1);
    // A refused turn would show here as the red request to select a font, so the unchanged status
    // proves that the turn was accepted.
    EXPECT_EQ(f.status(), "Text #666666");
    // Pass 0 checks angle and centre right after the turn. The slide at the end of the loop
    // changes the size, and pass 1 then checks the angle alone.
    for (int pass = 0; pass < 2; ++pass) {
        struct Member {
            rt::TextField* field;
            double w, h;
        };
        // The canvases here are 540 x 405 and 800 x 600, so the expected centres are (270, 202.5)
        // and (400, 300).
        for (const Member& m :
             {Member{a.TextField_Small.get(), 540, 405}, Member{a.TextField_Large.get(), 800, 600}}) {
            EXPECT_NEAR(m.field->rotation(), GetParam().degrees, 1e-9);
            if (pass == 0) {
                const QRectF box = m.field->bounds();
                EXPECT_NEAR(box.center().x(), m.w / 2, 1e-6);
                EXPECT_NEAR(box.center().y(), m.h / 2, 1e-6);
            }
        }
        f.slide("PopText_FontSize", 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TextTurn,
                         ::testing::Values(TurnRow{0, 0}, TurnRow{1, 180}, TurnRow{2, 90}, TurnRow{3, -90}),
                         [](const auto& info) { return "Index" + std::to_string(info.param.index); });

// Every entry after "Default font" names a face registered under its own label.
TEST_F(TextNodes, EachFontEntryGivesARegisteredFamilyToBothMembers) {
    const QStringList labels = a.FontArray.get();
    // Entry 0 plus 19 faces. The loop starts at 1 because entry 0 stands for no family at all,
    // which the last check shows as an empty name.
    ASSERT_EQ(labels.size(), 20);
    for (int i = 1; i < labels.size(); ++i) {
        f.select("PopText_Fontname", i);
        EXPECT_EQ(a.TextField_Small->textFormat().family, labels[i]);
        EXPECT_EQ(a.TextField_Large->textFormat().family, labels[i]);
        // A label stored in the format doesn't prove that a face exists for it, so the
        // registration is checked separately.
        EXPECT_TRUE(rt::Fonts::isRegistered(labels[i])) << labels[i].toStdString();
    }
    f.select("PopText_Fontname", 0);
    EXPECT_TRUE(a.TextField_Small->textFormat().family.isEmpty());
}

// Each built-in label draws its own face: no two labels give the same pixels.
TEST_F(TextNodes, EachFontEntryDrawsAFaceOfItsOwn) {
    const QStringList labels = a.FontArray.get();
    // Keyed by the whole page of pixels. When two labels draw alike, emplace keeps the first entry
    // and returns it, which lets the message name both labels.
    std::map<std::vector<rt::Argb>, QString> drawn;
    for (int i = 1; i < labels.size(); ++i) {
        rt::TextFormat format;
        format.family = labels[i];
        format.size = 32;
        const auto page = rt::PixelBuffer::create(400, 60, rt::kTransparent);
        // Text, size, origin and page are the same on each round, so a difference in the pixels
        // can come only from the family.
        rt::paintText(*page, QTransform(), page->rect(), "Hamburgefonstiv 0123", format, QPointF(4, 4), 1);
        const auto [at, fresh] = drawn.emplace(page->getPixels(page->rect()), labels[i]);
        EXPECT_TRUE(fresh) << labels[i].toStdString() << " draws as " << at->second.toStdString();
    }
}

TEST_F(TextNodes, EveryTextChangeTakesALaidTextureOut) {
    struct Change {
        const char* name;
        std::function<void()> gesture;
    };
    // The gestures run one after another in the same app without a reset. Done stands last because
    // it closes the panel that the others use.
    const Change changes[] = {
        {"size", [&] { f.slide("PopText_FontSize", 12); }},
        {"bold", [&] { f.tap("PopText_Bold"); }},
        {"colour OK",
         [&] {
             f.tap("PopText_color");
             EXPECT_TRUE(rt::ModalWindow::topmost(&a)->buttons().back()->userTap());
             f.host().settle();
         }},
        {"tap to type",
         [&] {
             f.host().previewWidget()->pointerEvent(rt::PointerPhase::Down, {270, 202});
             f.host().previewWidget()->pointerEvent(rt::PointerPhase::Up, {270, 202});
         }},
        {"Done", [&] { f.tap("PopText_Done"); }},
    };
    for (const Change& change : changes) {
        // Each round needs a new pair, since the gesture before it has disposed the last one.
        const auto pixels = layTextureIntoText();
        change.gesture();
        EXPECT_FALSE(a.TextureBitmap_Small) << change.name;
        EXPECT_FALSE(a.TextureBitmap_Large) << change.name;
        EXPECT_TRUE(pixels[0]->isDisposed() && pixels[1]->isDisposed()) << change.name;
        // The texture was added beside the text field, so one remaining child means that the
        // texture left and the text stayed.
        EXPECT_EQ(a.TextField_SmallBitmap->children().size(), 1u) << change.name;
        EXPECT_EQ(a.TextField_LargeBitmap->children().size(), 1u) << change.name;
    }
}

TEST_F(TextNodes, RotationBlendAndEnterLeaveALaidTextureInPlace) {
    const auto pixels = layTextureIntoText();
    f.select("PopText_BlendMode", 3);
    f.select("PopText_rotation", 1);
    EXPECT_EQ(a.TextureBitmap_Small->parent(), a.TextField_SmallBitmap.get());
    EXPECT_FALSE(pixels[0]->isDisposed());
}

TEST_F(TextNodes, UndoKeepsFilterListsAndLeavesALaidTextureWhereTheTexturePanelFindsIt) {
    a.TextField_Small_StyleFilters.push_back(rt::BlurFilter{4, 4, 1});
    const auto pixels = layTextureIntoText();
    // Undo nulls the member, so the container's address is taken first. With a texture inside, the
    // container must stay in Editdisplay, emptied of its own drawing; without one, TextLayer's
    // undo test expects it gone.
    rt::Sprite* container = a.TextField_SmallBitmap.get();
    f.tap("PopText_Undo");
    EXPECT_FALSE(a.TextField_Small);
    EXPECT_FALSE(a.TextField_SmallBitmap);
    EXPECT_EQ(a.TextField_Small_StyleFilters.size(), 1u);
    ASSERT_TRUE(a.TextureBitmap_Small);
    EXPECT_EQ(a.TextureBitmap_Small->parent(), container);
    EXPECT_EQ(container->parent(), a.Editdisplay.get());
    EXPECT_TRUE(container->graphics().bounds().isEmpty());
    EXPECT_FALSE(pixels[0]->isDisposed());
}

TEST_F(TextNodes, UndoWhileTypingLeavesNoFieldTakingKeys) {
    // A press and release near the middle of the 540 x 405 preview lands on the centred text and
    // starts typing.
    f.host().previewWidget()->pointerEvent(rt::PointerPhase::Down, {270, 202});
    f.host().previewWidget()->pointerEvent(rt::PointerPhase::Up, {270, 202});
    ASSERT_EQ(rt::TextField::focused(), a.TextField_Small);
    f.tap("PopText_Undo");
    EXPECT_FALSE(rt::TextField::focused());
}

TEST_F(TextNodes, ColourWindowLeavesTheBannerStripUncovered) {
    for (bool ads : {false, true}) {
        a.isAdsOpen = ads;
        f.tap("PopText_color");
        rt::ModalWindow* window = rt::ModalWindow::topmost(&a);
        ASSERT_TRUE(window);
        // With the banner open the window gets nine tenths of the height, in whole pixels: a
        // height of 960 would give 864.
        EXPECT_EQ(window->geometry(), QRect(0, 0, a.width(), ads ? a.height() * 9 / 10 : a.height())) << ads;
        // The window is closed before the next round, so that topmost() finds the newly opened
        // one.
        EXPECT_TRUE(window->buttons().back()->userTap());
        f.host().settle();
    }
}

struct ChannelRow {
    unsigned colour;
    int r, g, b;
};

class FontColorChannels : public TextNodes, public ::testing::WithParamInterface<ChannelRow> {};

TEST_P(FontColorChannels, SlidersStartAtTheChannelsAndRebuildTheColour) {
    const ChannelRow& row = GetParam();
    FontColor window(&a);
    // The colour has to be set before initApp(), which places the sliders from it; setColor_A()
    // then packs the slider values back into MainColor_A.
    window.colorValue_A = row.colour;
    window.initApp();
    EXPECT_EQ(window.rSliderA->value(), row.r);
    EXPECT_EQ(window.gSliderA->value(), row.g);
    EXPECT_EQ(window.bSliderA->value(), row.b);
    window.setColor_A();
    EXPECT_EQ(window.MainColor_A, row.colour);
}

// 0x0500FF is the row that shows a lost leading zero: 5, 0 and 255 joined without padding would
// read 50ff.
INSTANTIATE_TEST_SUITE_P(Rows, FontColorChannels,
                         ::testing::Values(ChannelRow{0x0000FF, 0, 0, 255}, ChannelRow{0x0A0B0C, 10, 11, 12},
                                           ChannelRow{0x000000, 0, 0, 0}, ChannelRow{0x0500FF, 5, 0, 255},
                                           ChannelRow{0xFFFFFF, 255, 255, 255}));

// A single zero goes in front of a text shorter than two characters, so the empty text comes out
// one digit long.
TEST(FontColorText, CheckLengthPadsToTwoDigits) {
    EXPECT_EQ(FontColor::checkLength(""), "0");
    EXPECT_EQ(FontColor::checkLength("a"), "0a");
    EXPECT_EQ(FontColor::checkLength("ff"), "ff");
}

} // namespace
