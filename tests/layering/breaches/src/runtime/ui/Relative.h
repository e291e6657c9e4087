#pragma once
// A relative path is resolved like any other.
#include "../../filters/FilterKind.h"
#include "../pixels/PixelBuffer.h"
