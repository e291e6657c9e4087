#pragma once

#include <QString>

namespace rt {

// Asks the system gallery to rescan a saved file, optionally with a notification.
class GalleryRefresher {
public:
    virtual ~GalleryRefresher() = default;
    virtual bool isAvailable() const = 0;
    // Returns false (with `error`) when the request could not be made.
    virtual bool refreshGallery(const QString& imageFilePath, bool showNotification,
                                const QString& notificationTitle, const QString& notificationMessage,
                                const QString& notificationButtonTitle, QString* error = nullptr) = 0;
};

} // namespace rt
