/*
 * Passes gallery refresh requests to one shared handle, which setExtension has to supply before a
 * request from any instance can succeed.
 */
#include "nativeExtensions/RefreshGallery/RefreshGallery.h"

#include "runtime/services/GalleryRefresher.h"

namespace {
// Borrowed, never deleted here, so the refresher must outlive the calls made through it.
rt::GalleryRefresher* extensionHandle = nullptr;
}

void RefreshGallery::setExtension(rt::GalleryRefresher* extension) {
    extensionHandle = extension;
}

RefreshGallery::RefreshGallery(QObject* target) : QObject(target) {}

bool RefreshGallery::refreshGallery(const QString& imageFilePath, bool showNotification,
                                    const QString& notificationTitle, const QString& notificationMessage,
                                    const QString& notificationButtonTitle) {
    // Null is tested first, so isAvailable is not called without a handle.
    if (extensionHandle == nullptr || !extensionHandle->isAvailable()) return false;
    return extensionHandle->refreshGallery(imageFilePath, showNotification, notificationTitle,
                                           notificationMessage, notificationButtonTitle);
}
