#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rt {

// A dialog for choosing one file; it answers later on the UI thread with the chosen path handed as
// fragments (ours: the whole path as one fragment) or with a cancel.
class FileBrowser {
public:
    struct Options {
        QString startFolder;
        bool showHiddenFiles = false;
        QString confirmLabel;
        QString cancelLabel;
    };
    struct Handlers {
        std::function<void(const QStringList& pathFragments)> selected;
        std::function<void()> cancel;
    };

    virtual ~FileBrowser() = default;
    virtual void browseForFile(const Options& options, Handlers handlers) = 0;
};

} // namespace rt
