#pragma once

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

// The write itself.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace rt
