#pragma once

#include <QString>

namespace lumivex {

// Replaces the "Font.dat" file at `path` with the text for `size`; the old file stays whole on failure.
bool writeFontDat(const QString& path, int size);

} // namespace lumivex
