#pragma once

#include <QString>
#include <vector>

namespace monkey {

// Writes the pictures a random run opens into `dir`: photos of several sizes and formats, one with an
// EXIF turn, a truncated one, bytes that are no picture, and a path with no file behind it.
std::vector<QString> writeSamplePhotos(const QString& dir);

} // namespace monkey
