#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace lumivex {

// Stored interface font sizes outside this range are treated as unreadable.
inline constexpr int kMinStoredFontSize = 10;
inline constexpr int kMaxStoredFontSize = 64;

// The value of the first "<key==value>" field on one line of `text`, or empty.
QString fieldValue(const QString& key, const QString& text);

// The size held by a "Font.dat" text: the fontsize field of its first row, cut to a whole number;
// 0 when there is no row, no field or no number.
int storedFontSize(const QString& fileText);

// Whether a stored size is one the app applies.
bool isUsableFontSize(int size);

// The size from the content size and screen density when nothing usable is stored; none keeps the default.
std::optional<int> automaticFontSize(QSize content, double dpi);

// The whole "Font.dat" text for a size.
QString fontDatText(int size);

} // namespace lumivex
