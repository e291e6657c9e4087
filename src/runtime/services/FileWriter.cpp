#include "runtime/services/FileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace rt {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QString ignored;
    if (error == nullptr) error = &ignored;
    const QFileInfo info(path);
    if (info.fileName().isEmpty()) {
        *error = QStringLiteral("No file name given.");
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("Cannot create the folder %1.").arg(info.absolutePath());
        return false;
    }
    if (info.isDir()) {
        *error = QStringLiteral("%1 is a folder.").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace rt
