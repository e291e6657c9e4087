#pragma once

#include <string>

namespace fixtures {

// Driver lines that open `photo` through the gallery.
inline std::string openPhotoScript(const std::string& photo) {
    return "tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick " + photo + "\nwait\n";
}

// Driver lines that pick `picture` with the import panel's pick button and wait for its decode.
inline std::string importScript(const std::string& picture) {
    return "tap PopImport_Pick\ngallery pick " + picture + "\nwait\n";
}

} // namespace fixtures
