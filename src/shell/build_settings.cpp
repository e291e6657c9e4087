/*
 * Builds the settings on the first call and hands out that one shared object.
 */
#include "shell/build_settings.h"

namespace lumivex {

const BuildSettings& buildSettings() {
    static const BuildSettings settings;
    return settings;
}

} // namespace lumivex
