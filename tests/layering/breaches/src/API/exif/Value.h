#pragma once
// The reader needs nothing but the standard library.
#include "runtime/pixels/PixelBuffer.h"
