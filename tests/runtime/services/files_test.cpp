#include "runtime/pixels/PixelBuffer.h"
#include "runtime/services/FileWriter.h"
#include "runtime/services/ImageDecoder.h"
#include "runtime/services/JpegEncoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AtomicWrite, CreatesFoldersAndReplacesWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Lumi/IMG_1.jpg";
    QString error;
    ASSERT_TRUE(rt::writeFileAtomically(path, "first version", &error)) << error.toStdString();
    ASSERT_TRUE(rt::writeFileAtomically(path, "ok", &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "ok");
    EXPECT_EQ(QDir(dir.path() + "/Lumi").entryList(QDir::Files), QStringList{"IMG_1.jpg"});
}

TEST(AtomicWrite, FailureSaysWhyAndLeavesNothing) {
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& path : {dir.path() + "/file/inside.jpg", dir.path(), QString()}) {
        QString error;
        EXPECT_FALSE(rt::writeFileAtomically(path, "data", &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"file"});
}

TEST(JpegEncoding, RoundTripsThroughTheDecoder) {
    auto pixels = rt::PixelBuffer::create(40, 30, 0xFF336699u);
    const QByteArray jpeg = rt::encodeJpeg(*pixels, 80);
    ASSERT_GT(jpeg.size(), 10);
    const rt::DecodedImage back = rt::decodePicture(jpeg, {}, nullptr);
    ASSERT_NE(back.pixels, nullptr);
    EXPECT_EQ(back.fullSize, QSize(40, 30));
    const rt::Argb p = back.pixels->getPixel32(20, 15);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x33, 4);
    EXPECT_NEAR(int(p & 0xFF), 0x99, 4);
}

} // namespace
