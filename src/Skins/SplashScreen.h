#pragma once

#include <QString>

class QWidget;

namespace lumivex {

// The start-up picture for this screen: the small one on low-density screens, drawn at its own size.
QString splashPicturePath(const QString& installFolder, double dpi);

// Shows the splash over the stage; it goes when `finishSplashScreen` is called.
void showSplashScreen(QWidget* stage, const QString& installFolder, double dpi);
void finishSplashScreen(QWidget* stage);

} // namespace lumivex
