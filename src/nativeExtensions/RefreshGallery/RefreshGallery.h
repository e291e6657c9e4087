#pragma once

#include <QObject>
#include <QString>

namespace rt {
class GalleryRefresher;
}

// The app's face of the gallery-refresh extension: every instance talks to one class-wide handle.
class RefreshGallery : public QObject {
public:
    static constexpr const char* kExtensionId = "com.vornak.RefreshGallery";

    // The device's refresher, handed over once at start-up; null leaves the extension unavailable.
    static void setExtension(rt::GalleryRefresher* extension);

    explicit RefreshGallery(QObject* target = nullptr);

    // False when the extension is missing or refused the request.
    bool refreshGallery(const QString& imageFilePath, bool showNotification, const QString& notificationTitle,
                        const QString& notificationMessage, const QString& notificationButtonTitle);
};
