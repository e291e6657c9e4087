#pragma once

#include <QString>
#include <QStringList>

namespace assetgen {

// Copies one face per built-in family into `installDir`/assets/fonts/ as <Label>.<ttf|otf> and writes the
// manifest fonts.txt ("Label=file" per line). A missing face falls back to another installed one with a
// warning on stderr; this never fails.
void installFonts(const QString& installDir);

// Errors found in an installed font folder: a label missing from the manifest, a missing file, a face that
// does not load.
QStringList verifyFonts(const QString& installDir);

} // namespace assetgen
