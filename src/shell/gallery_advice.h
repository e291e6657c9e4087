#pragma once

#include <QString>

namespace lumivex {

// The message window's advice when a gallery pick gives no item, and when it gives one without a local
// file (or the picker fails), on the photo road and the import road alike.
inline QString noItemAdvice() {
    return QStringLiteral("Please select a local photo and make sure the file is not remotely such as "
                          "GoogleDrive or dropbox etc..");
}
inline QString remoteItemAdvice() {
    return QStringLiteral("Please select a local photo and make sure the file is not remotely such as "
                          "GoogleDrive ,Picasso or dropbox etc..");
}

} // namespace lumivex
