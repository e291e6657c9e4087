#pragma once

#include <QByteArray>

namespace rt {

// Whether every scan of a JPEG is whole: the decoder never ran out of entropy-coded data, and in a
// progressive picture every coefficient reached its final precision. A file that lacks only its end
// marker passes; one cut inside or between its scans does not.
bool jpegScansComplete(const QByteArray& bytes);

} // namespace rt
