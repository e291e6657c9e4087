/*
 * Picks an icon folder from the density, then from the longer screen side, so rotation does not
 * matter.
 */
#include "Skins/density_folder.h"

#include <algorithm>

namespace lumivex {

QString densityFolder(double dpi, QSize resolution) {
    const int side = std::max(resolution.width(), resolution.height());
    if (dpi < 200) return side > 1000 ? "assets/200/" : "assets/100/";
    // At 240 dpi, 1920 x 1080 gives "assets/300/".
    if (dpi < 280) {
        if (side > 2500) return "assets/400/";
        return side > 1500 ? "assets/300/" : "assets/200/";
    }
    if (dpi < 380) return side > 2000 ? "assets/400/" : "assets/300/";
    return "assets/400/";
}

} // namespace lumivex
