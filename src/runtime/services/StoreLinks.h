#pragma once

#include <QString>

namespace rt {

class StoreLinks {
public:
    virtual ~StoreLinks() = default;
    // Opens a store link ("market://details?id=..."); false (with `error`) when it could not be opened.
    virtual bool open(const QString& link, QString* error = nullptr) = 0;
};

} // namespace rt
