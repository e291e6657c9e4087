#pragma once

#include <functional>
#include <memory>

namespace rt {

// Ticks every interval until it has ticked repeatCount times (0: forever), then completes and stops.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
    virtual void onTick(std::function<void()> handler) = 0;
    virtual void onComplete(std::function<void()> handler) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual int currentCount() const = 0;
    virtual int intervalMs() const = 0;
    virtual int repeatCount() const = 0;
};

class Timers {
public:
    virtual ~Timers() = default;
    virtual std::unique_ptr<RepeatingTimer> createTimer(int intervalMs, int repeatCount) = 0;
};

} // namespace rt
