#pragma once

#include <QString>

namespace rt {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Returns false (with `error`) when nothing could be shared.
    virtual bool share(const QString& text, const QString& title, const QString& chooserCaption,
                       QString* error = nullptr) = 0;
};

} // namespace rt
