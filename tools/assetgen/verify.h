#pragma once

#include "catalogue.h"

#include <QStringList>

namespace assetgen {

// Errors found in one installed picture: missing, unreadable, of the wrong size, or failing one of its
// checks.
QStringList verifyFile(const QString& installDir, const ExpectedFile& file);

// How visible the wrap of a picture is: the mean channel step across its left/right and top/bottom edges
// divided by the mean step between neighbouring pixels inside it (about 1 for a seamless picture).
double seamRatio(const QImage& image);

} // namespace assetgen
