#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace drive {

// The storage of one run: install/ (built-in assets), private/ (app storage) and documents/.
// A root given by path survives the run, so a second run on it is a relaunch.
class Root {
public:
    // `path` empty: a new temporary folder, removed when this object goes.
    // An empty install/ is filled from `assetSource` file by file.
    Root(const QString& path, const QString& assetSource);

    bool isValid() const { return valid_; }
    QString base() const { return base_; }
    QString install() const { return base_ + "/install"; }
    QString privateDir() const { return base_ + "/private"; }
    QString documents() const { return base_ + "/documents"; }

    // The folder the build's assets are copied from (LUMIVEX_INSTALL_DIR, or the environment's).
    static QString defaultAssetSource();

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString base_;
    bool valid_ = false;
};

// Copies every file under `from` into `to`, keeping sub-folders; false when one copy fails.
bool copyTree(const QString& from, const QString& to);

} // namespace drive
