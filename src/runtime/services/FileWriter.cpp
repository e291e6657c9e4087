#include "runtime/services/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>
#include <system_error>

namespace rt {
namespace {

QString systemMessage(int code) {
    return QString::fromStdString(std::generic_category().message(code));
}

// A new file beside `target` under a name of its own; the file descriptor, or -1 with errno set.
int createTemporary(FileCalls& calls, const QByteArray& target, QByteArray& temporary) {
    const qsizetype slash = target.lastIndexOf('/');
    for (int attempt = 0; attempt < 64; ++attempt) {
        temporary = target.left(slash + 1) + '.' + target.mid(slash + 1) + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
        const int fd = calls.create(temporary.constData());
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes everything, resuming after interruptions and short writes; 0 or the errno of the failure.
int writeAll(FileCalls& calls, int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = calls.write(fd, at, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        at += n;
        left -= n;
    }
    return 0;
}

// Makes `folder` and every missing folder above it; 0 or the errno of the step that failed.
int makeFolders(FileCalls& calls, const QString& folder) {
    if (QFileInfo(folder).isDir()) return 0;
    const QStringList parts = folder.split('/', Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += '/' + part;
        if (calls.makeFolder(QFile::encodeName(path).constData()) == 0) continue;
        if (errno != EEXIST) return errno;
        // Something already has the name: only a folder will do.
        if (!QFileInfo(path).isDir()) return ENOTDIR;
    }
    return 0;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, FileCalls& calls) {
    QString ignored;
    if (error == nullptr) error = &ignored;
    const QFileInfo info(path);
    if (info.fileName().isEmpty()) {
        *error = QStringLiteral("No file name given.");
        return false;
    }
    if (const int failure = makeFolders(calls, info.absolutePath()); failure != 0) {
        *error = QStringLiteral("Cannot create the folder %1: %2.")
                     .arg(info.absolutePath(), systemMessage(failure));
        return false;
    }
    if (info.isDir()) {
        *error = QStringLiteral("%1 is a folder.").arg(path);
        return false;
    }
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temporary;
    const int fd = createTemporary(calls, target, temporary);
    if (fd < 0) {
        *error = systemMessage(errno);
        return false;
    }
    // Only data that reached the disk counts: a failed flush or close is a failed write.
    int failure = writeAll(calls, fd, bytes);
    if (failure == 0 && calls.syncData(fd) != 0) failure = errno;
    if (calls.close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
    if (failure == 0 && calls.rename(temporary.constData(), target.constData()) != 0) failure = errno;
    if (failure != 0) {
        calls.remove(temporary.constData());
        *error = systemMessage(failure);
        return false;
    }
    if (calls.syncFolder(QFile::encodeName(info.absolutePath()).constData()) != 0) {
        // The new name may not survive a power cut: no file rather than one that may vanish.
        failure = errno;
        calls.remove(target.constData());
        *error = systemMessage(failure);
        return false;
    }
    return true;
}

} // namespace rt
