/*
 * Checks that writeFileAtomically either puts the whole file in place or reports a reason and
 * leaves nothing behind, and that an encoded JPEG decodes to nearly the same picture. Real folders
 * cover the ordinary cases. For disk failures, FaultyCalls is passed in place of the system's
 * calls and makes one chosen step fail, while the other steps still act on a temporary folder.
 */
#include "runtime/pixels/PixelBuffer.h"
#include "runtime/services/FileWriter.h"
#include "runtime/services/ImageDecoder.h"
#include "runtime/services/JpegEncoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(AtomicWrite, CreatesFoldersAndReplacesWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Lumi/IMG_1.jpg";
    QString error;
    ASSERT_TRUE(rt::writeFileAtomically(path, "first version", &error)) << error.toStdString();
    // Shorter than the first text, so any remainder of the old contents would show in the
    // comparison below.
    ASSERT_TRUE(rt::writeFileAtomically(path, "ok", &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "ok");
    EXPECT_EQ(QDir(dir.path() + "/Lumi").entryList(QDir::Files), QStringList{"IMG_1.jpg"});
}

TEST(AtomicWrite, FailureSaysWhyAndLeavesNothing) {
    QTemporaryDir dir;
    // A plain file where a folder is needed makes folder creation fail without depending on
    // permissions.
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::pair<QString, QString> cases[] = {
        {dir.path() + "/file/inside.jpg",
         "Cannot create the folder " + dir.path() + "/file: Not a directory."},
        {dir.path() + "/file/deeper/inside.jpg",
         "Cannot create the folder " + dir.path() + "/file/deeper: Not a directory."},
        {dir.path(), dir.path() + " is a folder."},
        {QString(), "No file name given."},
    };
    for (const auto& [path, reason] : cases) {
        QString error;
        EXPECT_FALSE(rt::writeFileAtomically(path, "data", &error)) << path.toStdString();
        EXPECT_EQ(error, reason);
    }
    // Hidden entries are listed too, so a leftover temporary file under a dot name would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"file"});
}

// The system's calls, with one step failing (or writing a few bytes at a time) as a full or failing disk
// does.
enum class Step {
    None,
    MakeFolder,
    Create,
    Write,
    ShortWrites,
    Interrupted,
    SyncData,
    Close,
    Rename,
    SyncFolder
};

// Steps that are not chosen go through to the real calls, so the writer's clean-up is tested on
// real files.
class FaultyCalls : public rt::FileCalls {
public:
    FaultyCalls(Step step, int code) : step_(step), code_(code) {}
    int makeFolder(const char* path) override {
        return step_ == Step::MakeFolder ? fail() : FileCalls::makeFolder(path);
    }
    int create(const char* path) override { return step_ == Step::Create ? fail() : FileCalls::create(path); }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (step_ == Step::Write) return fail();
        // Fails the first write only. A writer that retries after EINTR then gets through, whereas
        // a lasting failure would keep it retrying.
        if (step_ == Step::Interrupted && !interrupted_) {
            interrupted_ = true;
            return fail();
        }
        // At most 3 bytes are accepted per call, so the 10000 bytes of the test need at least 3334
        // calls, and the writer must go on from the count returned.
        return FileCalls::write(fd, data, step_ == Step::ShortWrites ? std::min<std::size_t>(size, 3) : size);
    }
    int syncData(int fd) override { return step_ == Step::SyncData ? fail() : FileCalls::syncData(fd); }
    int close(int fd) override {
        // The descriptor is really closed even when failure is reported, so none leaks. It comes
        // before fail() so that the real call cannot overwrite the errno set there.
        const int closed = FileCalls::close(fd);
        return step_ == Step::Close ? fail() : closed;
    }
    int rename(const char* from, const char* to) override {
        return step_ == Step::Rename ? fail() : FileCalls::rename(from, to);
    }
    int syncFolder(const char* path) override {
        return step_ == Step::SyncFolder ? fail() : FileCalls::syncFolder(path);
    }

private:
    // Reports failure the way system calls do, with -1 and the reason in errno.
    int fail() {
        errno = code_;
        return -1;
    }
    Step step_;
    int code_;
    bool interrupted_ = false;
};

struct FaultRow {
    // Becomes part of the test's name, so it must be unique and hold only characters that gtest
    // accepts there.
    const char* name;
    Step step;
    int code;
    const char* error; // empty: the write succeeds; DIR stands for the test's folder
};

class AtomicWriteFaults : public ::testing::TestWithParam<FaultRow> {};

TEST_P(AtomicWriteFaults, AFailedStepSaysWhyAndLeavesNoFile) {
    const FaultRow& row = GetParam();
    QTemporaryDir dir;
    FaultyCalls calls(row.step, row.code);
    const QByteArray data(10000, 'j');
    QString error;
    const bool ok = rt::writeFileAtomically(dir.path() + "/Lumi/IMG_1.jpg", data, &error, calls);
    const QStringList left =
        QDir(dir.path() + "/Lumi").entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // An empty error text marks the rows where the write must succeed despite short or interrupted
    // writes.
    if (*row.error == '\0') {
        EXPECT_TRUE(ok) << error.toStdString();
        ASSERT_EQ(left, QStringList{"IMG_1.jpg"});
        QFile written(dir.path() + "/Lumi/IMG_1.jpg");
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), data);
    } else {
        EXPECT_FALSE(ok);
        // The temporary folder has a new path on each run, so the table can only hold a
        // placeholder for it. The message must match as a whole.
        EXPECT_EQ(error, QString(row.error).replace("DIR", dir.path()));
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
}

// The error texts are the system's wording for each code. Failures in the late steps, such as the
// rename or the folder flush, must also leave the folder empty.
INSTANTIATE_TEST_SUITE_P(
    Steps, AtomicWriteFaults,
    ::testing::Values(FaultRow{"Sound", Step::None, 0, ""}, FaultRow{"ShortWrites", Step::ShortWrites, 0, ""},
                      FaultRow{"Interrupted", Step::Interrupted, EINTR, ""},
                      FaultRow{"ReadOnlyDocuments", Step::MakeFolder, EROFS,
                               "Cannot create the folder DIR/Lumi: Read-only file system."},
                      FaultRow{"FolderNotAllowed", Step::MakeFolder, EACCES,
                               "Cannot create the folder DIR/Lumi: Permission denied."},
                      FaultRow{"FullDiskOnCreate", Step::Create, ENOSPC, "No space left on device"},
                      FaultRow{"FullDisk", Step::Write, ENOSPC, "No space left on device"},
                      FaultRow{"FlushFails", Step::SyncData, EIO, "Input/output error"},
                      FaultRow{"CloseFails", Step::Close, EDQUOT, "Disk quota exceeded"},
                      FaultRow{"RenameFails", Step::Rename, EACCES, "Permission denied"},
                      FaultRow{"FolderFlushFails", Step::SyncFolder, EIO, "Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

// A single flat colour keeps compression losses small, so four steps per channel are enough
// tolerance. The pixel is read from the middle of the picture.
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
