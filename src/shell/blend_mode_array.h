#pragma once

#include "runtime/pixels/BlendMode.h"

namespace lumivex {

// A blend-list index of the text and imported-photo panels: the first 13 modes of `BlendModeArray`;
// SUBTRACT and any other index give NORMAL.
rt::BlendMode blendOfFirstThirteen(int index);

} // namespace lumivex
