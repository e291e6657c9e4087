#pragma once

#include <QString>

namespace lumivex {

// Values the build sets rather than the code: the ad network's publisher, the store identifiers and the
// product's web address.
struct BuildSettings {
    QString adPublisherId = QStringLiteral("lumivex-desktop");
    QString storeId = QStringLiteral("com.vornak.lumivex");
    QString companionStoreId = QStringLiteral("com.vornak.collage");
    QString webAddress = QStringLiteral("https://lumivex.example");
};

const BuildSettings& buildSettings();

} // namespace lumivex
