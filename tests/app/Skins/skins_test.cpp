/*
 * Checks how an ActionButton skin redirects and loads a button's icon, which colours and opacity
 * it gives a button, and how a spinner row's background is shaded. The skin takes an install
 * folder, a dpi and a screen size; the last two select the assets folder, and the redirected path
 * can be read back from the button itself. The row test paints into an image and reads single
 * pixels.
 */
#include "Skins/ActionButton.h"
#include "renderers/MySpinnerListRenderer.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct IconCase {
    const char* source;
    const char* shown;
};

class IconRedirection : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconRedirection, OnlyTheTwoBareNamesAreRedirected) {
    // 300 dpi with no side above 2000 pixels picks assets/300/.
    auto skin = std::make_shared<lumivex::ActionButton>("/nowhere", 300, QSize(1080, 1920));
    rt::Button button;
    button.setSkin(skin);
    button.setIconSource(GetParam().source);
    EXPECT_EQ(button.iconSource(), GetParam().shown);
    // Committing again redirects nothing more.
    button.setText("again");
    EXPECT_EQ(button.iconSource(), GetParam().shown);
}

// The whole text has to match, case included. A path that merely ends in save.png is kept, which
// is also why a source already redirected cannot gain a second prefix.
INSTANTIATE_TEST_SUITE_P(Sources, IconRedirection,
                         ::testing::Values(IconCase{"open.png", "assets/300/open.png"},
                                           IconCase{"save.png", "assets/300/save.png"},
                                           IconCase{"Save.png", "Save.png"},
                                           IconCase{"assets/100/open.png", "assets/100/open.png"},
                                           IconCase{"icons/save.png", "icons/save.png"}, IconCase{"", ""}));

TEST(ActionButton, LoadsTheRedirectedPictureAndSurvivesAMissingOne) {
    QTemporaryDir install;
    // 480 dpi on 1440 × 2560 has to lead to assets/400/, the only folder that exists here. With
    // open.png absent from it, the second button's redirect ends at no file and its icon stays
    // null.
    QDir(install.path()).mkpath("assets/400");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(install.path() + "/assets/400/save.png"));

    auto skin = std::make_shared<lumivex::ActionButton>(install.path(), 480, QSize(1440, 2560));
    rt::Button present, missing;
    present.setSkin(skin);
    missing.setSkin(skin);
    present.setIconSource("save.png");
    missing.setIconSource("open.png");
    EXPECT_EQ(present.icon().size(), QSize(8, 8));
    EXPECT_TRUE(missing.icon().isNull());
}

TEST(ActionButton, StateColours) {
    rt::Button button;
    button.setUpColors(QColor(0x112233), QColor(0x445566));
    auto up = lumivex::ActionButton::colorsFor(button);
    EXPECT_EQ(up.first, QColor(0x112233));
    EXPECT_EQ(up.second, QColor(0x445566));
    EXPECT_EQ(up.opacity, 1.0);
    // Disabling shows in the opacity alone, which drops from 1.0 to 0.5; both colours stay as set.
    button.setEnabled(false);
    auto disabled = lumivex::ActionButton::colorsFor(button);
    EXPECT_EQ(disabled.first, QColor(0x112233));
    EXPECT_EQ(disabled.second, QColor(0x445566));
    EXPECT_EQ(disabled.opacity, 0.5);
}

// Exposes the background drawing of a row.
struct SpinnerRow : lumivex::MySpinnerListRenderer {
    void draw(QPainter& p, const QRectF& r) const { drawBackground(p, r, true); }
};

TEST(MySpinnerListRenderer, GreyEdgesWhiteMiddle) {
    // At 256 pixels high, rows 0 and 255 are the edges, 127 the middle and 64 a quarter of the way
    // down. Starting from black makes an unpainted row fail.
    QImage row(4, 256, QImage::Format_RGB32);
    row.fill(Qt::black);
    {
        // The inner scope ends the painter before any pixel is read.
        QPainter painter(&row);
        SpinnerRow().draw(painter, QRectF(0, 0, 4, 256));
    }
    // pixel() sets the top byte to 0xFF for an RGB32 image, so the mask drops it before the
    // comparison with a 24-bit colour.
    EXPECT_EQ(row.pixel(2, 0) & 0xFFFFFF, 0xE0E0E0u);
    EXPECT_EQ(row.pixel(2, 255) & 0xFFFFFF, 0xE0E0E0u);
    EXPECT_EQ(qRed(row.pixel(2, 127)), 255);
    // Between an edge and the middle the row blends from grey to white.
    EXPECT_GT(qRed(row.pixel(2, 64)), 0xE0);
    EXPECT_LT(qRed(row.pixel(2, 64)), 255);
}

} // namespace
