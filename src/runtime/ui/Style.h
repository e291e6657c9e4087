#pragma once

namespace rt {

inline constexpr int kDefaultFontSize = 16;

// The global interface font size in pixels; every control that sets no font of its own follows it.
int globalFontSize();
void setGlobalFontSize(int pixels);
// Applies kDefaultFontSize to the application's font unless a size was set already.
void applyDefaultStyle();

} // namespace rt
