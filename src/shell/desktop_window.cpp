/*
 * Works out the stage size from the command line and opens the main window at that size. The whole
 * argument list is scanned before a size is chosen, so the priority between the options does not
 * depend on their order.
 */
#include "shell/desktop_window.h"

#include "runtime/services/DesktopServices.h"
#include "runtime/ui/FixedStage.h"
#include "shell/Lumivex.h"

#include <QRegularExpression>

namespace lumivex {

namespace {

// The size part of an X geometry: "WxH", "WxH+X+Y" or "WxH-X-Y".
QSize geometrySize(const QString& geometry) {
    // Only the leading size is taken: "540x960+10+20" gives "540x960", while text that starts with
    // an offset has no match and gives an invalid size.
    static const QRegularExpression sizePart(QStringLiteral("^(\\d+[xX]\\d+)"));
    const QRegularExpressionMatch m = sizePart.match(geometry);
    return m.hasMatch() ? rt::parseStageSize(m.captured(1)) : QSize();
}

} // namespace

QSize stageFromArguments(const QStringList& arguments) {
    QSize fromStage, fromGeometry;
    // The bound stops one short because an option needs a value after it, so a trailing option is
    // passed over. A repeated option replaces the earlier value.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--stage")) {
            fromStage = rt::parseStageSize(arguments[i + 1]);
            if (!fromStage.isValid())
                qWarning("Ignoring --stage %s: give the size as WxH", qPrintable(arguments[i + 1]));
        } else if (option == QLatin1String("-qwindowgeometry") ||
                   option == QLatin1String("--qwindowgeometry")) {
            fromGeometry = geometrySize(arguments[i + 1]);
        }
    }
    if (fromStage.isValid()) return fromStage;
    if (fromGeometry.isValid()) return fromGeometry;
    return kDefaultStage;
}

std::unique_ptr<Lumivex> openDesktopWindow(const QString& installFolder, QSize stage) {
    auto window = std::make_unique<Lumivex>(rt::makeDesktopServices(installFolder));
    // The window is built from the services, so they can be given the window only afterwards.
    rt::setDesktopStage(window->services, window.get());
    window->setWindowTitle("Lumivex");
    // Start-up measures the stage when the window is first shown, so its size is fixed before.
    rt::keepStageSize(window.get(), stage);
    window->show();
    return window;
}

} // namespace lumivex
