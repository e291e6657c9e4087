#pragma once
// Everything the application object may use.
#include "API/exif/Orientation.h"
#include "FilterKind.h"
#include "Windows/MsgBox.h"
#include "runtime/pixels/PixelBuffer.h"
#include "shell/Lumivex.h"

#include <QString>
#include <vector>
