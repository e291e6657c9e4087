/*
 * Writes the size's text through QSaveFile, which fills a temporary file and replaces the old one
 * only on commit.
 */
#include "shell/font_size_write.h"

#include "shell/font_size.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace lumivex {

bool writeFontDat(const QString& path, int size) {
    // QSaveFile creates no folders, so a missing one is made first; if that fails, the open below
    // fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = fontDatText(size).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace lumivex
