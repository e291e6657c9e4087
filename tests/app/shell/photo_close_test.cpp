/*
 * Closes an open photo through the app's own buttons and checks what goes and what stays: bitmaps,
 * layers, filters and decode tokens are dropped, while the save pop-up stays open and the exit
 * question appears. The parameterised test runs one body over two close buttons; two plain tests
 * go on from there by declining the exit question, then save without a photo or open another.
 * Expectations read the app's members directly, so pixel buffers needed after the close are
 * fetched before the tap.
 */
#include "app/merge_close_fixture.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/BusyIndicator.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/TapImage.h"
#include "shell/PhotoRow.h"

#include <QDir>
#include <QFile>

namespace {

using fixtures::OpenPhotoApp;

// One row per way of closing. The name becomes the test's suffix, so it may hold only letters,
// digits and underscores; the button is the object that is tapped.
struct CloseRoad {
    const char* name;
    const char* button;
    bool openPopUpFirst; // the open pop-up's gallery button closes too when a photo is open
};

class PhotoClose : public testing::TestWithParam<CloseRoad> {};

TEST_P(PhotoClose, ThrowsTheDocumentAwayAndAsksToExit) {
    const CloseRoad& road = GetParam();
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.tap("SaveButton");
    ASSERT_TRUE(a.PopSavePhoto->isOpen());
    const auto buffers = fixtures::placeEveryLayer(f);
    f.addTextLayer();
    // Closing nulls both bitmap members, so the buffers are taken here; later they could not be
    // reached through the bitmaps to ask isDisposed.
    const rt::PixelBuffer::Ptr photoPreview = a.EditdisplayBitmap->bitmapData();
    const rt::PixelBuffer::Ptr photoDocument = a.MainSpriteBitmap->bitmapData();
    // Opened here so that the check after the tap proves the close shut them; panels that were
    // shut all along would pass it too.
    for (const auto& frame : a.effectPanels())
        frame.panel->setOpen(true);
    if (road.openPopUpFirst) a.PopOpenPhoto->setOpen(true);
    // Throws away what the setup logged, so the second take holds just the entries made by the
    // close.
    f.world().log->take();

    f.tap(road.button);

    EXPECT_FALSE(a.isClose);
    EXPECT_EQ(a.SeleButton->text(), "Open");
    EXPECT_TRUE(a.SeleButton->isEnabled());
    EXPECT_FALSE(a.SaveButton->isEnabled());
    EXPECT_EQ(a.MainSprite, nullptr);
    EXPECT_EQ(a.EditdisplayBitmap, nullptr);
    EXPECT_EQ(a.MainSpriteBitmap, nullptr);
    EXPECT_TRUE(photoPreview->isDisposed());
    EXPECT_TRUE(photoDocument->isDisposed());
    for (auto member : fixtures::effectMembers())
        EXPECT_EQ(a.*member, nullptr);
    EXPECT_EQ(a.temp_BitmapData, nullptr);
    EXPECT_EQ(a.TextField_Small, nullptr);
    EXPECT_EQ(a.TextField_Large, nullptr);
    for (const auto& buffer : buffers)
        EXPECT_TRUE(buffer->isDisposed());
    for (auto list : fixtures::everyFilterList())
        EXPECT_TRUE((a.*list).empty());
    EXPECT_EQ(a.main_img_width, 0);
    EXPECT_EQ(a.main_img_height, 0);
    EXPECT_EQ(a.Orientation, 0);
    EXPECT_EQ(a.mediaPromise, nullptr);

    // The photo area is empty again: the placeholder alone, centred, the preview canvas bare.
    EXPECT_EQ(a.HG_Photo->verticalAlign(), "middle");
    EXPECT_TRUE(a.HG_Photo->holds(a.PhotoIcon));
    EXPECT_FALSE(a.HG_Photo->holds(a.EditdisplayView));
    EXPECT_FALSE(a.HG_Photo->holds(a.myBusyIndicator));
    EXPECT_FALSE(a.EditdisplayView->isVisible());
    EXPECT_EQ(a.Editdisplay->numChildren(), 0);
    EXPECT_FALSE(a.Editdisplay->backing().has_value());
    EXPECT_TRUE(a.Editdisplay->filters().empty());

    for (const auto& frame : a.effectPanels())
        EXPECT_FALSE(frame.panel->isOpen()) << frame.panel->objectName().toStdString();
    EXPECT_TRUE(a.PopSavePhoto->isOpen());
    EXPECT_EQ(f.status(), "Lumivex #666666");
    // Closing opens nothing of the gallery.
    EXPECT_TRUE(f.world().log->take().filter("gallery").isEmpty());
    const auto windows = fixtures::openWindows(f);
    // back() on an empty list is undefined, hence the ASSERT; the exit question has to be the last
    // window in the list.
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.back().first, "ExitWin");
}

INSTANTIATE_TEST_SUITE_P(Roads, PhotoClose,
                         testing::Values(CloseRoad{"OpenCloseButton", "SeleButton", false},
                                         CloseRoad{"GalleryButton", "PopOpenPhoto_Gallery", true}),
                         [](const testing::TestParamInfo<CloseRoad>& info) { return info.param.name; });

// The save pop-up survives the close; its Save command then says there is nothing to save and writes nothing.
TEST(PhotoCloseWithSavePopUp, ItsSaveCommandRefusesWithoutAPhoto) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    f.tap("SaveButton");
    f.tap("SeleButton");
    // Button 0 of the exit question declines it; settle then lets the window go before the check
    // that none is open.
    EXPECT_TRUE(rt::ModalWindow::topmost(f.host().stage())->buttons().at(0)->userTap());
    f.host().settle();
    ASSERT_TRUE(fixtures::openWindows(f).empty());
    ASSERT_TRUE(a.PopSavePhoto->isOpen());

    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(a.save_status_text->text(), " There is no photo to save.");
    EXPECT_EQ(a.save_status_text->color(), QColor(0xff6666));
    // entryList is also empty for a folder that does not exist, so this holds whether or not the
    // folder was created.
    EXPECT_TRUE(QDir(a.services.storage->documents() + "/Lumivex").entryList(QDir::Files).isEmpty());
}

// Declining the exit question leaves the app ready for the next photo, which starts on a clean canvas.
TEST(PhotoCloseThenOpen, TheNextPhotoStartsWithoutLayersOrFilters) {
    OpenPhotoApp f;
    Lumivex& a = f.app();
    fixtures::placeEveryLayer(f);
    // A filter on the preview bitmap gives the later check something to find if the next photo
    // inherited it.
    a.EditdisplayBitmap->setFilters({rt::BlurFilter{}});
    f.tap("SeleButton");
    EXPECT_TRUE(rt::ModalWindow::topmost(f.host().stage())->buttons().at(0)->userTap());
    f.host().settle();
    ASSERT_TRUE(fixtures::openWindows(f).empty());
    EXPECT_EQ(a.SeleButton->text(), "Open");

    f.tap("SeleButton");
    EXPECT_TRUE(a.PopOpenPhoto->isOpen());
    f.tap("PopOpenPhoto_Gallery");
    const QString path = fixtures::writeFile(QDir::tempPath(), "lumivex_close_next.png",
                                             fixtures::pngOf(fixtures::cornerPicture(300, 200)));
    EXPECT_TRUE(f.world().gallery->pick(fakes::FakeMediaItem::Kind::LocalSync, path));
    EXPECT_TRUE(f.host().waitIdle(10000));
    QFile::remove(path);

    // MainSprite is null while no photo is open, so the test stops here rather than dereference it
    // below.
    ASSERT_TRUE(a.isClose);
    EXPECT_EQ(a.MainSprite->children(), std::vector<rt::DisplayObject::Ptr>{a.MainSpriteBitmap});
    EXPECT_EQ(a.Editdisplay->children(), std::vector<rt::DisplayObject::Ptr>{a.EditdisplayBitmap});
    EXPECT_TRUE(a.EditdisplayBitmap->filters().empty());
    EXPECT_EQ(a.main_img_width, 300);
    EXPECT_EQ(a.SeleButton->text(), "Close");
}

} // namespace

namespace {

// Overlay and imported-photo decodes still running when the photo closes never answer.
TEST(PhotoCloseWithDecodesRunning, DropsTheirAnswers) {
    fixtures::OpenPhotoApp f;
    Lumivex& a = f.app();
    const QByteArray png = fixtures::pngOf(fixtures::cornerPicture(8, 8));
    // Counts success and failure alike, so 0 at the end means that neither callback of either
    // decode ran.
    int answers = 0;
    auto start = [&] {
        return a.services.decoder->decode(
            png, rt::DecodeOptions{}, &a, [&](rt::DecodeToken, const rt::DecodedImage&) { ++answers; },
            [&](rt::DecodeToken, const QString&) { ++answers; });
    };
    // The hold must come before both starts and last past the tap: a decode released earlier could
    // answer before the close dropped it.
    f.world().decoder->hold();
    a.BMP_loader = start();
    a.Import_loader = start();

    f.tap("SeleButton");
    f.world().decoder->release();
    EXPECT_TRUE(f.host().waitIdle(2000));

    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(a.BMP_loader.has_value());
    EXPECT_FALSE(a.Import_loader.has_value());
}

} // namespace
