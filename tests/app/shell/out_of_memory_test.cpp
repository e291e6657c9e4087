#include "app/open_photo_app.h"
#include "runtime/pixels/PixelMemory.h"
#include "runtime/ui/Button.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A ceiling on pixel memory a little above what the app holds now, lifted again at the end of the case.
class MemoryCeiling {
public:
    void lower() { rt::setPixelMemoryLimit(rt::livePixelBytes() + 256 * 1024); }
    void lift() { rt::setPixelMemoryLimit(rt::kNoPixelMemoryLimit); }
    ~MemoryCeiling() { lift(); }
};

std::string saveStatus(fixtures::OpenPhotoApp& f) {
    return f.app().save_status_text->text().toStdString() + " " +
           f.app().save_status_text->color().name().toStdString();
}

// An action that runs out of memory leaves the document as it was, says so in the alert tone and leaves the
// app working: a light build, then a save.
TEST(OutOfMemory, AFailedActionLeavesTheDocumentAsItWasAndTheAppUsable) {
    fixtures::OpenPhotoApp f;
    QImage overlay(400, 300, QImage::Format_ARGB32);
    overlay.fill(QColor(255, 200, 0, 180));
    QFile file(f.app().installPath(QStringLiteral("assets/Light/Light_1.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(fixtures::pngOf(overlay));
    file.close();
    f.app().writeMarkerFile(QStringLiteral("Light_help"));
    f.select("EffectsList", 13);
    f.select("PopLight_EffectsList", 0);
    ASSERT_TRUE(f.host().waitIdle(10000));
    Lumivex& a = f.app();
    const std::shared_ptr<rt::Bitmap> member = a.Light_Bitmap_Small;
    ASSERT_TRUE(member);
    const std::vector<rt::Argb> pixels = member->bitmapData()->getPixels(member->bitmapData()->rect());
    const auto children = a.Editdisplay->children();

    MemoryCeiling ceiling;
    ceiling.lower();
    f.slide("PopLight_Size", 200);
    EXPECT_EQ(f.status(), "Not enough memory for this effect. #ff6666");
    EXPECT_EQ(a.Light_Bitmap_Small, member);
    ASSERT_FALSE(member->bitmapData()->isDisposed());
    EXPECT_EQ(member->bitmapData()->getPixels(member->bitmapData()->rect()), pixels);
    EXPECT_EQ(a.Editdisplay->children(), children);

    ceiling.lift();
    f.slide("PopLight_Size", 50);
    ASSERT_TRUE(a.Light_Bitmap_Small);
    EXPECT_EQ(a.Light_Bitmap_Small->width(), 405); // 400 × 1.5 × 0.675
    f.tap("PopLight_Done");
    ASSERT_TRUE(a.Light_Bitmap_Large);

    f.tap("SaveButton");
    ceiling.lower();
    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(saveStatus(f), " Not enough memory to save the photo at this size, nothing was saved. #ff6666");
    EXPECT_TRUE(a.PopSavePhoto_SaveCmd->isEnabled());
    ceiling.lift();
    f.tap("PopSavePhoto_SaveCmd");
    EXPECT_EQ(saveStatus(f), " The photo has been saved successfully. #009900");
}

} // namespace
