#include "runtime/draw/TextFormat.h"
#include "shell/Lumivex.h"

#include <QFile>
#include <QTextStream>

void Lumivex::registerBuiltInFonts() {
    // "Label=file" lines, the files beside the list; a missing face leaves its label on the device font.
    const QString folder = installPath("assets/fonts");
    QFile manifest(folder + "/fonts.txt");
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream lines(&manifest);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        const qsizetype equals = line.indexOf('=');
        if (line.isEmpty() || line.startsWith('#') || equals <= 0) continue;
        const QString label = line.left(equals).trimmed();
        const QString file = line.mid(equals + 1).trimmed();
        // Only plain file names: the list must not reach outside its folder.
        if (file.isEmpty() || file.contains('/') || file.contains('\\') || file.startsWith('.')) continue;
        rt::Fonts::registerFamily(label, folder + "/" + file);
    }
}
