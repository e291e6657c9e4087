/*
 * Starts a second way of opening a photo before the first has answered and checks that the late
 * answer changes nothing; one more test reads the options given to the file browser. The fixture
 * drives the app over fake services, and the tests control when those services answer.
 */
#include "app/photo_open_fixtures.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Label.h"
#include "shell/Lumivex.h"
#include "support/driver/AppHost.h"
#include "support/driver/Options.h"
#include "support/driver/Root.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LateAnswers : public testing::Test {
protected:
    LateAnswers() : root_(QString(), drive::Root::defaultAssetSource()), host_(drive::Options{}, root_) {}

    // Settles after the tap so the next step sees its effect. A failed ASSERT leaves just this
    // helper, and the calling test runs on.
    void tap(const char* name) {
        rt::Control* control = rt::Control::find(host_.stage(), QString::fromUtf8(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->userTap()) << "tap " << name << " did nothing";
        host_.settle();
    }
    QString photo(const char* name, int width, int height) {
        return fixtures::writeFile(dir_.path(), name,
                                   fixtures::jpegOf(fixtures::cornerPicture(width, height)));
    }

    // Declaration order matters: host_ is built from root_, so root_ must come first, and
    // destruction in reverse ends host_ before the folder with its photos.
    QTemporaryDir dir_;
    drive::Root root_;
    drive::AppHost host_;
};

// A second road makes the first one's decode stale: whichever answers last, the newer photo opens.
TEST_F(LateAnswers, AnEarlierRoadsDecodeIsDropped) {
    fakes::FakeWorld& world = host_.world();
    // Holding the decoder keeps both picks pending together; the widths 640 and 300 then tell
    // which photo opened.
    world.decoder->hold();
    tap("SeleButton");
    tap("PopOpenPhoto_FileBrowser");
    EXPECT_TRUE(world.fileBrowser->pick(photo("first.jpg", 640, 480)));
    tap("PopOpenPhoto_FileBrowser");
    EXPECT_TRUE(world.fileBrowser->pick(photo("second.jpg", 300, 200)));
    world.decoder->release();
    EXPECT_TRUE(host_.waitIdle(10000));
    EXPECT_EQ(host_.app().main_img_width, 300);
    EXPECT_EQ(host_.app().MainSprite->canvasWidth(), 300);
    EXPECT_EQ(host_.app().Editdisplay->numChildren(), 1);
}

// A stream read that completes after the user moved on to the file browser is not decoded.
TEST_F(LateAnswers, AStaleStreamReadIsIgnored) {
    fakes::FakeWorld& world = host_.world();
    tap("SeleButton");
    tap("PopOpenPhoto_Gallery");
    EXPECT_TRUE(world.gallery->pick(fakes::FakeMediaItem::Kind::LocalStream, photo("stream.jpg", 640, 480)));
    // Moving on before waitIdle leaves the read unfinished; had it been decoded, main_img_width
    // would be 640, not 0.
    tap("PopOpenPhoto_FileBrowser");
    EXPECT_TRUE(world.fileBrowser->cancel());
    EXPECT_TRUE(host_.waitIdle(10000));
    EXPECT_EQ(host_.app().main_img_width, 0);
    EXPECT_FALSE(host_.app().isClose);
    EXPECT_EQ(host_.app().status_text->text(), "Browsing canceled");
}

TEST_F(LateAnswers, TheFileBrowserStartsInTheDocumentsWithoutHiddenFiles) {
    tap("SeleButton");
    tap("PopOpenPhoto_FileBrowser");
    const rt::FileBrowser::Options& options = host_.world().fileBrowser->lastOptions();
    EXPECT_EQ(options.startFolder, host_.world().storage->documents());
    EXPECT_FALSE(options.showHiddenFiles);
    EXPECT_EQ(options.confirmLabel, "SELECT");
    EXPECT_EQ(options.cancelLabel, "CANCEL");
}

} // namespace
