#include "app/merge_close_fixture.h"
#include "runtime/display/Shape.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "support/driver/Drive.h"

#include <algorithm>

namespace {

using fixtures::OpenPhotoApp;

const std::string kMergedMessage =
    "All layers have been saved successfully.\r\nNow you can return to add new "
    "layers [ Text , Texture , VFX , Smoke , Import Photo ... etc ]";

void merge(OpenPhotoApp& f) {
    f.select("EffectsList", 15);
}

// Only the photo with a live blur: the blur becomes pixels of both new members, which carry no filters.
TEST(MergeLayers, BakesLiveFiltersIntoANewPhotoPair) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", 5);
    f.select("BlurFilter_ApplyList", 1);
    f.slide("BlurXSlider", 12);
    ASSERT_FALSE(a.MainSpriteBitmap_myFilters.empty());
    const auto preview = fixtures::pixelsOf(*fixtures::drawingOf(*a.Editdisplay));
    const auto document = fixtures::pixelsOf(*fixtures::drawingOf(*a.MainSprite));
    const rt::PixelBuffer::Ptr oldPreview = a.EditdisplayBitmap->bitmapData();
    const rt::PixelBuffer::Ptr oldDocument = a.MainSpriteBitmap->bitmapData();

    merge(f);

    EXPECT_TRUE(oldPreview->isDisposed());
    EXPECT_TRUE(oldDocument->isDisposed());
    EXPECT_EQ(fixtures::pixelsOf(*a.EditdisplayBitmap->bitmapData()), preview);
    EXPECT_EQ(fixtures::pixelsOf(*a.MainSpriteBitmap->bitmapData()), document);
    EXPECT_EQ(a.Editdisplay->children(), std::vector<rt::DisplayObject::Ptr>{a.EditdisplayBitmap});
    EXPECT_EQ(a.MainSprite->children(), std::vector<rt::DisplayObject::Ptr>{a.MainSpriteBitmap});
    EXPECT_TRUE(a.EditdisplayBitmap->filters().empty());
    EXPECT_TRUE(a.MainSpriteBitmap->filters().empty());
    for (auto list : fixtures::everyFilterList())
        EXPECT_TRUE((a.*list).empty());

    // The photo stays open at its first size; the filter panel stays open.
    EXPECT_TRUE(a.isClose);
    EXPECT_EQ(a.main_img_width, 800);
    EXPECT_EQ(a.main_img_height, 600);
    EXPECT_EQ(a.SeleButton->text(), "Close");
    EXPECT_TRUE(a.SaveButton->isEnabled());
    EXPECT_TRUE(a.PopBlurFilter->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    EXPECT_EQ(a.EffectsList->selectedIndex(), -1);
    const auto windows = fixtures::openWindows(f);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], std::make_pair(std::string("MsgBox"), kMergedMessage));

    // The blur is pixels now: its Undo finds nothing to strip and the picture stays.
    EXPECT_TRUE(rt::ModalWindow::topmost(f.host().stage())->buttons().at(0)->userTap());
    f.tap("PopBlurFilter_Undo");
    EXPECT_EQ(fixtures::pixelsOf(*fixtures::drawingOf(*a.MainSprite)), document);
    EXPECT_EQ(fixtures::pixelsOf(*fixtures::drawingOf(*a.Editdisplay)), preview);
}

// Every effect layer goes into the drawings and then away; their panels close, the filter panels stay.
TEST(MergeLayers, DrawsEveryLayerThenRemovesItAndClosesItsPanel) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    const auto buffers = fixtures::placeEveryLayer(f);
    // The texture lies inside the text, where its removal must find it.
    f.addTextLayer();
    a.TextField_SmallBitmap->addChild(a.TextureBitmap_Small);
    a.TextField_LargeBitmap->addChild(a.TextureBitmap_Large);
    // The VFX guide shows on screen only and never reaches the picture.
    a.ShapeArea = std::make_shared<rt::Shape>();
    a.ShapeArea->setScreenOnly(true);
    a.ShapeArea->graphics().beginFill(0xFF0000, 1);
    a.ShapeArea->graphics().drawRect(0, 0, 300, 300);
    a.ShapeArea->graphics().endFill();
    a.Editdisplay->addChild(a.ShapeArea);
    for (const auto& frame : a.effectPanels())
        frame.panel->setOpen(true);
    const auto preview = fixtures::pixelsOf(*fixtures::drawingOf(*a.Editdisplay));
    const auto document = fixtures::pixelsOf(*fixtures::drawingOf(*a.MainSprite));
    const rt::Argb lightColour = buffers[5]->getPixel32(0, 0);

    merge(f);

    EXPECT_EQ(fixtures::pixelsOf(*a.EditdisplayBitmap->bitmapData()), preview);
    EXPECT_EQ(fixtures::pixelsOf(*a.MainSpriteBitmap->bitmapData()), document);
    // The light block of the document lies at (125, 0) over the photo and is in the merged picture.
    EXPECT_EQ(a.MainSpriteBitmap->bitmapData()->getPixel32(130, 5), lightColour);
    EXPECT_NE(a.EditdisplayBitmap->bitmapData()->getPixel32(290, 290), 0xFFFF0000u);

    for (auto member : fixtures::effectMembers())
        EXPECT_EQ(a.*member, nullptr);
    EXPECT_EQ(a.TextField_Small, nullptr);
    EXPECT_EQ(a.TextField_LargeBitmap, nullptr);
    EXPECT_EQ(a.ShapeArea, nullptr);
    EXPECT_EQ(a.temp_BitmapData, nullptr);
    for (const auto& buffer : buffers)
        EXPECT_TRUE(buffer->isDisposed());
    EXPECT_EQ(a.Editdisplay->children(), std::vector<rt::DisplayObject::Ptr>{a.EditdisplayBitmap});
    EXPECT_EQ(a.MainSprite->children(), std::vector<rt::DisplayObject::Ptr>{a.MainSpriteBitmap});
    for (auto list : fixtures::everyFilterList())
        EXPECT_TRUE((a.*list).empty());

    const std::vector<rt::PopUpPanel*> closed{a.PopText,  a.PopTextureFilter, a.PopHDR,   a.PopVFX,
                                              a.PopLight, a.PopSmoke,         a.PopImport};
    for (const auto& frame : a.effectPanels()) {
        const bool layerPanel = std::find(closed.begin(), closed.end(), frame.panel) != closed.end();
        EXPECT_EQ(frame.panel->isOpen(), !layerPanel) << frame.panel->objectName().toStdString();
    }
    EXPECT_EQ(f.status(), "Lumivex #666666");
}

// A second merge draws the first result again: the picture stays and the message shows again.
// Where an ERASE texture cleared the picture, the new photo is opaque white there, as the light screen
// showed it, so the merge neither turns it black over the canvas backing nor changes the saved picture.
TEST(MergeLayers, ErasedPixelsBecomeOpaqueWhite) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.select("EffectsList", 1);
    f.select("Texture_ApplyList", 1);
    f.select("PopTextureFilter_EffectsList", 1);
    f.select("PopTextureFilter_BlendMode", 5);
    f.tap("PopTextureFilter_Done");
    merge(f);
    for (const auto& member : {a.EditdisplayBitmap, a.MainSpriteBitmap}) {
        const rt::PixelBuffer& pixels = *member->bitmapData();
        EXPECT_EQ(pixels.getPixel32(pixels.width() / 2, pixels.height() / 2), rt::kOpaqueWhite);
    }
}

TEST(MergeLayers, TwiceInARowLeavesThePictureUnchanged) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::placeEveryLayer(f);
    merge(f);
    const auto preview = fixtures::pixelsOf(*a.EditdisplayBitmap->bitmapData());
    const auto document = fixtures::pixelsOf(*a.MainSpriteBitmap->bitmapData());
    EXPECT_TRUE(rt::ModalWindow::topmost(f.host().stage())->buttons().at(0)->userTap());
    f.host().settle();

    merge(f);

    EXPECT_EQ(fixtures::pixelsOf(*a.EditdisplayBitmap->bitmapData()), preview);
    EXPECT_EQ(fixtures::pixelsOf(*a.MainSpriteBitmap->bitmapData()), document);
    const auto windows = fixtures::openWindows(f);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].second, kMergedMessage);
}

} // namespace

namespace {

// The user's road through the driver: merge, dismiss the message, close, decline the exit question.
TEST(MergeThenCloseScript, EndsOnTheIdleScreen) {
    QTemporaryDir dir;
    const QString path =
        fixtures::writeFile(dir.path(), "p.jpg", fixtures::jpegOf(fixtures::cornerPicture(400, 300)));
    drive::Drive d;
    d.run("tap SeleButton\ntap PopOpenPhoto_FileBrowser\nbrowser pick " + path.toStdString() +
          "\nwait\nselect EffectsList 5\nselect BlurFilter_ApplyList 1\nslide BlurXSlider 10\n"
          "select EffectsList 15\nwait");
    EXPECT_EQ(
        d.output("print windows\nprint filters MainSpriteBitmap_myFilters\nprint chain MainSpriteBitmap\n"
                 "print children MainSprite\nprint status\n"),
        "windows [MsgBox \"" + kMergedMessage.substr(0, kMergedMessage.find('\r')) + "\\r\\n" +
            kMergedMessage.substr(kMergedMessage.find('\n') + 1) +
            "\"]\nfilters MainSpriteBitmap_myFilters []\nchain MainSpriteBitmap []\n"
            "children MainSprite [MainSpriteBitmap]\nstatus \"Lumivex\" #666666\n");

    d.run("window button 1\ntap PopBlurFilter_Done\ntap SeleButton\nwait");
    EXPECT_NE(d.run("print windows").at(0).find("ExitWin"), std::string::npos);
    d.run("window button 1");
    EXPECT_EQ(d.output("print windows\nprint field MainSprite\nprint state isClose\nprint SaveButton\n"),
              "windows []\nfield MainSprite null\nstate isClose 0\n"
              "SaveButton kind=button enabled=0 visible=1 text=\"Save\"\n");
    EXPECT_FALSE(d.failed());
}

} // namespace
