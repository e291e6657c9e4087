#include "support/driver/Root.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace drive {

bool copyTree(const QString& from, const QString& to) {
    const QDir source(from);
    if (!source.exists()) return false;
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + source.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

QString Root::defaultAssetSource() {
    const QByteArray fromEnv = qgetenv("LUMIVEX_INSTALL_DIR");
    if (!fromEnv.isEmpty()) return QString::fromLocal8Bit(fromEnv);
#ifdef LUMIVEX_INSTALL_DIR
    return QStringLiteral(LUMIVEX_INSTALL_DIR);
#else
    return {};
#endif
}

Root::Root(const QString& path, const QString& assetSource) {
    if (path.isEmpty()) {
        temp_ = std::make_unique<QTemporaryDir>();
        if (!temp_->isValid()) return;
        base_ = temp_->path();
    } else {
        base_ = QDir(path).absolutePath();
    }
    QDir dir;
    valid_ = dir.mkpath(install()) && dir.mkpath(privateDir()) && dir.mkpath(documents());
    if (!valid_) return;
    const bool installEmpty =
        QDir(install()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    if (installEmpty && !assetSource.isEmpty()) copyTree(assetSource, install());
}

} // namespace drive
