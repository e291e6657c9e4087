/*
 * Builds the full job list by letting each group append its own in turn.
 */
#include "catalogue.h"

namespace assetgen {

std::vector<Job> catalogue() {
    std::vector<Job> jobs;
    addTextures(jobs);
    addDisplacementPictures(jobs);
    addLights(jobs);
    addSmokes(jobs);
    addIcons(jobs);
    addSkinPictures(jobs);
    return jobs;
}

} // namespace assetgen
