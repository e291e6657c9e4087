#pragma once
// A window is below the application object.
#include "runtime/pixels/PixelBuffer.h"

#include <shell/Lumivex.h>
