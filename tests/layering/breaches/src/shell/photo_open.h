#pragma once
// Past the reader's entry header.
#include "API/exif/Orientation.h"
#include "API/exif/Value.h"
