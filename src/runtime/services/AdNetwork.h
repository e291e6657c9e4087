#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace rt {

enum class AdType { SmartBanner, Banner, MediumRectangle };
enum class AdHAlign { Left, Center, Right };
enum class AdVAlign { Top, Center, Bottom };

// Banner ads. Ad-received events arrive later on the UI thread, with the ad's size when known.
class AdNetwork {
public:
    using AdReceived = std::function<void(std::optional<QSize> size)>;

    virtual ~AdNetwork() = default;
    virtual bool isAvailable() const = 0;
    virtual void start(const QString& publisherId) = 0;
    // Returns an id for removeAdReceivedHandler.
    virtual int addAdReceivedHandler(AdReceived handler) = 0;
    virtual void removeAdReceivedHandler(int id) = 0;
    virtual void showAd(AdType type, AdHAlign horizontal, AdVAlign vertical) = 0;
    virtual void destroyAd() = 0;
};

} // namespace rt
