/*
 * Prepares the folders of a run and fills an empty install folder with assets. The constructor
 * settles the base path first, since the three folder paths derive from it, and sets valid_ only
 * once they exist.
 */
#include "support/driver/Root.h"

#include <QDir>
#include <filesystem>

namespace drive {

bool copyTree(const QString& from, const QString& to) {
    namespace fs = std::filesystem;
    // With an error code the file system calls report failure here instead of throwing.
    std::error_code error;
    const fs::path source = from.toStdString();
    if (!fs::is_directory(source, error)) return false;
    fs::copy(source, fs::path(to.toStdString()),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}

QString Root::defaultAssetSource() {
    // A non-empty environment variable overrides the path built in.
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
    // Hidden entries count too, so a relaunch keeps whatever install/ already holds.
    const bool installEmpty =
        QDir(install()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    if (installEmpty && !assetSource.isEmpty()) copyTree(assetSource, install());
}

} // namespace drive
