#pragma once

#include <QString>
#include <string_view>

namespace lumivex {

// A text the app keeps in its tables as UTF-8 (names, labels, messages), for Qt.
inline QString textOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace lumivex
