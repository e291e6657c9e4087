#pragma once

#include <QObject>
#include <functional>

namespace rt {

// Defers a call to the next frame; the call is dropped when `context` is destroyed first.
class FrameScheduler {
public:
    virtual ~FrameScheduler() = default;
    virtual void callNextFrame(QObject* context, std::function<void()> call) = 0;
    virtual bool isPending() const = 0;
};

} // namespace rt
