/*
 * Shows and removes the start-up splash, which is found again by its object name among the stage's
 * direct children, so no pointer is kept between the two calls.
 */
#include "Skins/SplashScreen.h"

#include "runtime/ui/Splash.h"

#include <QPixmap>
#include <QWidget>

namespace lumivex {

namespace {
const char* const kSplashName = "SplashScreen";
}

QString splashPicturePath(const QString& installFolder, double dpi) {
    return installFolder + (dpi < 200 ? "/assets/splashscreen100.png" : "/assets/splashscreen.png");
}

void showSplashScreen(QWidget* stage, const QString& installFolder, double dpi) {
    const QPixmap picture(splashPicturePath(installFolder, dpi));
    auto* splash = new rt::Splash(stage, picture, QColor(0xF9F9F9));
    splash->setObjectName(kSplashName);
    splash->start();
}

void finishSplashScreen(QWidget* stage) {
    if (auto* splash = stage->findChild<rt::Splash*>(kSplashName, Qt::FindDirectChildrenOnly)) {
        // Clearing the name first keeps a second call from finding and finishing the same splash.
        splash->setObjectName(QString());
        splash->finish();
    }
}

} // namespace lumivex
