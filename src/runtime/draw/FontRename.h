#pragma once

#include <QByteArray>
#include <QString>

namespace rt {

// A copy of one TrueType or OpenType face (not a collection) whose family names say `family`; empty when
// the bytes are not such a face or its name table cannot be read. Qt reads "[...]" in a family as a
// foundry, so a face named that way can only be matched under a plain name.
QByteArray withFamilyName(const QByteArray& face, const QString& family);

} // namespace rt
