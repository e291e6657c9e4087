#pragma once

#include "runtime/services/MediaItem.h"

#include <functional>

namespace rt {

// The device's picture gallery: browse for one image; exactly one answer arrives later on the UI thread.
class GalleryPicker {
public:
    struct Handlers {
        std::function<void(MediaItem::Ptr item)> select; // item may be null: nothing usable was picked
        std::function<void()> cancel;
        std::function<void(const QString& error)> error;
    };

    virtual ~GalleryPicker() = default;
    virtual bool isSupported() const = 0;
    virtual void browseForImage(Handlers handlers) = 0;
    // Drops the handlers: a later answer reaches no one.
    virtual void stopListening() = 0;
};

} // namespace rt
