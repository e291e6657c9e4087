#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace assetgen {

// What the check mode proves about a file beyond its presence and size.
enum Check : unsigned {
    NoCheck = 0,
    Opaque = 1,      // every pixel has alpha 255
    Tiles = 2,       // the picture wraps onto itself without a visible seam
    Flat128 = 4,     // every channel of every pixel is 128
    NeutralEdge = 8, // red, green and blue are 128 along the whole border (moves nothing there)
    ClearEdge = 16,  // alpha is 0 along the whole border
};

struct ExpectedFile {
    QString path; // relative to the install folder
    int width;
    int height;
    unsigned checks;
};

// One unit of work: the pictures it makes, in the order of `files`.
struct Job {
    std::vector<ExpectedFile> files;
    std::function<std::vector<QImage>()> make;
};

void addTextures(std::vector<Job>& jobs);
void addDisplacementPictures(std::vector<Job>& jobs);
void addLights(std::vector<Job>& jobs);
void addSmokes(std::vector<Job>& jobs);
void addIcons(std::vector<Job>& jobs);
void addSkinPictures(std::vector<Job>& jobs);

// Every picture the app carries, in a fixed order.
std::vector<Job> catalogue();

} // namespace assetgen
