#pragma once

#include <functional>

class QWidget;

namespace lumivex {

// Keeps `list`, a row of the column laid out in `column` and shown through `viewport`, inside the window:
// it is `fullHeight()` tall while the rows above leave room for that, and gives up height, down to
// `leastHeight()`, when they take more (a taller top bar over a photo that fills its row).
void keepListInWindow(QWidget* list, QWidget* column, QWidget* viewport, std::function<int()> fullHeight,
                      std::function<int()> leastHeight);

} // namespace lumivex
