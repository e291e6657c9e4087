#pragma once

#include <QSize>

class QWidget;

namespace rt {

// The stage as on a phone: `window` takes `stage` and keeps it for the app's life. The window system is
// told the size is fixed, and a resize forced on it anyway is undone, so nothing is ever clipped.
void keepStageSize(QWidget* window, QSize stage);

// "WxH" with both sides from 1 to 16384, else an invalid size.
QSize parseStageSize(const QString& text);

} // namespace rt
