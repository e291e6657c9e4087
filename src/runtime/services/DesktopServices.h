#pragma once

#include "runtime/services/Services.h"

#include <QPointer>
#include <QWidget>

namespace rt {

// The desktop's own services. The stage (the window the app lays out in) may be given later with
// setDesktopStage, before the app reads the metrics.
Services makeDesktopServices(const QString& installFolder, QWidget* stage = nullptr);
void setDesktopStage(Services& services, QWidget* stage);

} // namespace rt
