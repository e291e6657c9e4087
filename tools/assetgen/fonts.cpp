/*
 * Installs and checks the fonts from one table of labels and candidate files. Installing copies
 * the first candidate found to a file named after the label and records the pair in a manifest;
 * checking reads that manifest back, compares it with the same table and loads each listed face. A
 * face that cannot be installed is left out of the manifest with a warning, and the check later
 * reports it as an error.
 */
#include "fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <vector>

namespace assetgen {

namespace {

// The label serves as manifest key and as base name of the installed file, so it must be unique
// and must not contain `=`.
struct Face {
    const char* label;
    std::vector<const char*> candidates; // the first that exists is used
};

// Debian font packages (scripts/install-deps.sh); each family looks clearly unlike the others.
const std::array<Face, 19>& faces() {
    // The array size has to match the rows: a row too few would still compile and leave a face
    // with a null label.
    static const std::array<Face, 19> table = {{
        {"Arial", {"truetype/liberation/LiberationSans-Regular.ttf", "truetype/dejavu/DejaVuSans.ttf"}},
        {"Adec", {"opentype/bebas-neue/BebasNeue-Regular.otf", "truetype/open-sans/OpenSans-CondBold.ttf"}},
        {"Abode", {"truetype/comfortaa/Comfortaa-Regular.ttf", "opentype/cantarell/Cantarell-Regular.otf"}},
        {"Alex",
         {"opentype/dancingscript/DancingScript-Regular.otf", "opentype/urw-base35/Z003-MediumItalic.otf"}},
        {"Amano",
         {"opentype/yanone-kaffeesatz/YanoneKaffeesatz-Regular.otf",
          "truetype/liberation/LiberationSansNarrow-Regular.ttf"}},
        {"Angelina", {"truetype/kristi/Kristi.ttf", "opentype/comic-neue/ComicNeue-Italic.otf"}},
        {"Aniron",
         {"/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrechorus-mediumitalic.otf",
          "opentype/urw-base35/Z003-MediumItalic.otf"}},
        {"Anna", {"opentype/lobster/lobster.otf", "truetype/dejavu/DejaVuSerif-BoldItalic.ttf"}},
        {"Bedizen", {"opentype/fantasma/Fantasma-Bold.otf", "opentype/urw-base35/URWGothic-Demi.otf"}},
        {"Birdman",
         {"truetype/leckerli-one/LeckerliOne-Regular.ttf", "opentype/comic-neue/ComicNeue-Bold.otf"}},
        {"Bloody",
         {"truetype/blankenburg/Blankenburg_UNZ1A.ttf", "truetype/freefont/FreeSerifBoldItalic.ttf"}},
        {"Bonzai",
         {"opentype/kaushanscript/KaushanScript-Regular.otf", "truetype/tomsontalks/TomsonTalks.ttf"}},
        {"Broadway", {"opentype/cherrybomb/CherryBomb-Regular.otf", "truetype/lato/Lato-Black.ttf"}},
        {"Cardinal",
         {"opentype/gotico-antiqua/Rusch-GoticoAntiqua100G.otf", "opentype/urw-base35/URWBookman-Demi.otf"}},
        {"Cenobyte", {"truetype/f500/f500.ttf", "truetype/dejavu/DejaVuSansMono-Bold.ttf"}},
        {"EightOne",
         {"truetype/sixtyfour/C-64-Regular.ttf", "truetype/liberation/LiberationMono-Regular.ttf"}},
        {"Ming", {"truetype/tomsontalks/TomsonTalks.ttf", "opentype/cantarell/Cantarell-ExtraBold.otf"}},
        {"Sancreek", {"opentype/roboto/slab/RobotoSlab-Bold.otf", "truetype/dejavu/DejaVuSerif-Bold.ttf"}},
        {"YChannel",
         {"/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreadventor-bold.otf",
          "opentype/urw-base35/URWGothic-Demi.otf"}},
    }};
    return table;
}

// Faces to fall back on when none of a family's own candidates is installed.
const std::array<const char*, 4> kFallbacks = {
    "truetype/dejavu/DejaVuSans.ttf", "truetype/liberation/LiberationSans-Regular.ttf",
    "truetype/freefont/FreeSans.ttf", "opentype/urw-base35/NimbusSans-Regular.otf"};

// Relative names lie under the system font folder; absolute ones, used for the TeX fonts, are
// taken as they are.
QString resolve(const char* candidate) {
    const QString path = QString::fromUtf8(candidate);
    return path.startsWith('/') ? path : QStringLiteral("/usr/share/fonts/") + path;
}

// Order is preference: for Arial the Liberation file wins and DejaVu is used only without it. An
// empty string means that none exists.
QString firstExisting(const std::vector<const char*>& candidates) {
    for (const char* c : candidates)
        if (QFileInfo(resolve(c)).isFile()) return resolve(c);
    return {};
}

QString fontDir(const QString& installDir) {
    return installDir + QStringLiteral("/assets/fonts");
}

} // namespace

void installFonts(const QString& installDir) {
    const QString dir = fontDir(installDir);
    QDir().mkpath(dir);
    QString manifest;
    for (const Face& face : faces()) {
        QString source = firstExisting(face.candidates);
        if (source.isEmpty()) {
            source = firstExisting(std::vector<const char*>(kFallbacks.begin(), kFallbacks.end()));
            std::fprintf(stderr, "assetgen: warning: no face for font \"%s\"; using %s\n", face.label,
                         source.isEmpty() ? "nothing" : qPrintable(source));
            // Without a source the label stays out of the manifest, and the other faces are still
            // installed.
            if (source.isEmpty()) continue;
        }
        // The source decides the extension, as candidates differ in format: Adec becomes Adec.otf
        // from Bebas Neue but Adec.ttf from Open Sans.
        const QString file = QString::fromUtf8(face.label) + '.' + QFileInfo(source).suffix().toLower();
        const QString target = dir + '/' + file;
        // QFile::copy refuses to overwrite, so an earlier copy has to go first. Both extensions
        // are removed because a former run may have used a candidate of the other format.
        for (const char* ext : {".ttf", ".otf"})
            QFile::remove(dir + '/' + QString::fromUtf8(face.label) + ext);
        if (!QFile::copy(source, target)) {
            std::fprintf(stderr, "assetgen: warning: could not copy %s to %s\n", qPrintable(source),
                         qPrintable(target));
            continue;
        }
        // Added only after the copy succeeded, so the manifest lists no face that failed to
        // arrive.
        manifest += QString::fromUtf8(face.label) + '=' + file + '\n';
    }
    // QSaveFile replaces the old manifest only on commit, so a failed write leaves the previous
    // one whole.
    QSaveFile out(dir + QStringLiteral("/fonts.txt"));
    if (!out.open(QIODevice::WriteOnly) || out.write(manifest.toUtf8()) < 0 || !out.commit())
        std::fprintf(stderr, "assetgen: warning: could not write the font manifest in %s\n", qPrintable(dir));
}

QStringList verifyFonts(const QString& installDir) {
    QStringList errors;
    const QString dir = fontDir(installDir);
    QFile manifest(dir + QStringLiteral("/fonts.txt"));
    if (!manifest.open(QIODevice::ReadOnly)) return {QStringLiteral("fonts.txt is missing")};
    QHash<QString, QString> files;
    for (const QString& line : QString::fromUtf8(manifest.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf('=');
        // Skips lines without `=` or with an empty label. "Arial=Arial.ttf" has its sign at 5 and
        // splits into "Arial" and "Arial.ttf"; of two lines with one label the later wins.
        if (eq > 0) files.insert(line.left(eq), line.mid(eq + 1));
    }
    // Goes by the built-in table, so extra labels in the manifest are ignored.
    for (const Face& face : faces()) {
        const QString label = QString::fromUtf8(face.label);
        if (!files.contains(label)) {
            errors << QStringLiteral("font %1 is not in fonts.txt").arg(label);
            continue;
        }
        const QString path = dir + '/' + files.value(label);
        // The result is -1 for a missing file as well as for an unreadable one, so one test covers
        // both. Qt needs a running QGuiApplication for this call.
        if (QFontDatabase::addApplicationFont(path) < 0)
            errors << QStringLiteral("font %1 does not load").arg(path);
    }
    return errors;
}

} // namespace assetgen
