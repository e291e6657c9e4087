#pragma once

#include "runtime/services/FileCalls.h"

#include <QByteArray>
#include <QString>

namespace rt {

// Writes a file whole through a temporary name and a rename, so a failure leaves no partial file.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Creates missing folders. Returns false with a readable `error` on any failure.
    virtual bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr) = 0;
};

// The write itself: a new file beside the target, flushed to the disk, closed and renamed over the target.
// A failure of any step, the flush included, leaves no file and gives the system's reason in `error`.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         FileCalls& calls = FileCalls::system());

} // namespace rt
