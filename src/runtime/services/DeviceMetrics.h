#pragma once

#include <QSize>

namespace rt {

// The screen as the app sees it: the stage it lays out in, its density and its resolution in pixels.
class DeviceMetrics {
public:
    virtual ~DeviceMetrics() = default;
    virtual QSize stageSize() const = 0;
    virtual double dpi() const = 0;
    virtual QSize resolution() const = 0;
};

} // namespace rt
