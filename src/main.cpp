#include "runtime/services/DesktopServices.h"
#include "shell/Lumivex.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The build tree's install folder, else one beside the executable.
QString findInstallFolder() {
#ifdef LUMIVEX_INSTALL_DIR
    if (QFileInfo(QStringLiteral(LUMIVEX_INSTALL_DIR)).isDir()) return QStringLiteral(LUMIVEX_INSTALL_DIR);
#endif
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {exe.filePath("install"), exe.filePath("../install")}) {
        if (QFileInfo(candidate).isDir()) return QDir(candidate).absolutePath();
    }
    return exe.filePath("install");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumivex");

    Lumivex window(rt::makeDesktopServices(findInstallFolder()));
    rt::setDesktopStage(window.services, &window);
    window.setWindowTitle("Lumivex");
    // A phone-shaped window; the stage is the window and follows its size.
    window.resize(540, 960);
    window.show();
    return app.exec();
}
