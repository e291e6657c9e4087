#pragma once

#include <QString>

namespace rt {

// The three folders the app may touch: read-only install folder, private storage, documents.
// Paths are absolute, without a trailing slash.
class StorageRoots {
public:
    virtual ~StorageRoots() = default;
    virtual QString installFolder() const = 0;
    virtual QString privateStorage() const = 0;
    virtual QString documents() const = 0;
};

} // namespace rt
