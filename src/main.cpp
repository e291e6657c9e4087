#include "shell/Lumivex.h"
#include "shell/desktop_window.h"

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
    // Qt removes its own options, -qwindowgeometry among them, when the application is made.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumivex");

    const std::unique_ptr<Lumivex> window =
        lumivex::openDesktopWindow(findInstallFolder(), lumivex::stageFromArguments(arguments));
    return app.exec();
}
