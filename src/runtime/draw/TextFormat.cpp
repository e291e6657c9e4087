/*
 * Turns a TextFormat into a Qt font and measures or paints one line with it. Registration stores
 * the family Qt gives a loaded file in a process-wide map that fontFor reads, so a label has to be
 * registered before text using it is measured or painted, or Qt's default font is used. Measuring
 * and painting share scaledFont, so measured extents follow the same layout as the drawn text.
 */
#include "runtime/draw/TextFormat.h"

#include "runtime/draw/FontRename.h"
#include "runtime/pixels/PixelBuffer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

QHash<QString, QString>& registry() {
    static QHash<QString, QString> map;
    return map;
}

// Qt parses "[...]" in a family name as a foundry, so such a family never matches itself.
bool isMatchable(const QString& family) {
    return !family.contains('[') && !family.contains(']');
}

// The face loaded again under its family without brackets (or the label when nothing else is left).
int registerRenamed(const QString& label, const QString& fontFilePath, const QString& family) {
    QFile file(fontFilePath);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    QString plain = family;
    plain.remove('[').remove(']');
    plain = plain.simplified();
    // "Foo [Bar]" becomes "Foo Bar", while "[]" leaves nothing and takes the label. An empty
    // result counts as failure, like a file that does not open.
    const QByteArray renamed = withFamilyName(file.readAll(), plain.isEmpty() ? label : plain);
    return renamed.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(renamed);
}

} // namespace

bool Fonts::registerFamily(const QString& label, const QString& fontFilePath) {
    int id = QFontDatabase::addApplicationFont(fontFilePath);
    if (id < 0) return false;
    QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    if (!isMatchable(families.front())) {
        const int renamed = registerRenamed(label, fontFilePath, families.front());
        const QStringList renamedFamilies =
            renamed < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(renamed);
        if (renamedFamilies.isEmpty() || !isMatchable(renamedFamilies.front())) return false;
        // The first copy is unloaded only after the renamed one has shown a matchable family.
        QFontDatabase::removeApplicationFont(id);
        families = renamedFamilies;
    }
    // Only the file's first family is mapped; registering a label again replaces its entry.
    registry().insert(label, families.front());
    return true;
}

bool Fonts::isRegistered(const QString& label) {
    return registry().contains(label);
}

QString Fonts::resolve(const QString& label) {
    return registry().value(label);
}

namespace {

// Qt sizes fonts in whole pixels, so text is laid out at a larger whole size and scaled down to the real one.
struct ScaledFont {
    QFont font;
    double scale = 1;
};

double realSize(const TextFormat& format) {
    // NaN, infinite, zero and negative sizes become 12 here, as the clamp would let NaN through.
    const double size = std::isfinite(format.size) && format.size > 0 ? format.size : 12.0;
    return std::clamp(size, 0.5, 4000.0);
}

ScaledFont scaledFont(const TextFormat& format) {
    const double size = realSize(format);
    // Eight times the size, held at 512 until the size itself is larger: 12 gives 96 with scale
    // 0.125, 100 gives 512 with scale about 0.195, and 600 stays 600 with scale 1.
    const double reference = std::max(1.0, std::round(size * 8 > 512 ? std::max(512.0, size) : size * 8));
    ScaledFont out;
    out.scale = size / reference;
    out.font = fontFor(format);
    out.font.setPixelSize(static_cast<int>(reference));
    // Spacing is in reference pixels here: 2 pixels at size 12 become 16, which the scale of 0.125
    // brings back to 2.
    if (std::isfinite(format.letterSpacing) && format.letterSpacing != 0)
        out.font.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing / out.scale);
    return out;
}

} // namespace

QFont fontFor(const TextFormat& format) {
    QFont font;
    const QString family = Fonts::resolve(format.family);
    if (!family.isEmpty()) font.setFamilies({family});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(realSize(format)))));
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    if (std::isfinite(format.letterSpacing) && format.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing);
    // Unhinted outlines scale linearly, which the real-size layout relies on.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

TextMetrics measureText(const QString& text, const TextFormat& format) {
    const ScaledFont sf = scaledFont(format);
    const QFontMetricsF fm(sf.font);
    TextMetrics m;
    // Negative letter spacing can push the advance below zero. Empty text has no width but keeps
    // the line height.
    m.width = text.isEmpty() ? 0.0 : std::max(0.0, fm.horizontalAdvance(text) * sf.scale);
    m.height = (fm.ascent() + fm.descent()) * sf.scale;
    m.ascent = fm.ascent() * sf.scale;
    return m;
}

void paintText(PixelBuffer& dest, const QTransform& toDevice, QRect clip, const QString& text,
               const TextFormat& format, QPointF origin, double alpha) {
    if (dest.isDisposed() || text.isEmpty() || alpha <= 0) return;
    clip &= dest.rect();
    if (clip.isEmpty()) return;
    QImage image = dest.qimage();
    {
        const ScaledFont sf = scaledFont(format);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Set before the transform, so the clip is in dest pixels rather than text coordinates.
        p.setClipRect(clip);
        // Qt applies the leftmost factor first: shrink to real size, move to origin, then map to
        // the device.
        p.setTransform(QTransform::fromScale(sf.scale, sf.scale) *
                       QTransform::fromTranslate(origin.x(), origin.y()) * toDevice);
        p.setOpacity(std::clamp(alpha, 0.0, 1.0));
        p.setFont(sf.font);
        p.setPen(QColor(static_cast<QRgb>(0xFF000000u | (format.color & 0xFFFFFF))));
        const QFontMetricsF fm(sf.font);
        // drawText places the baseline, so going down by the ascent puts the line's top at origin.
        p.drawText(QPointF(0, fm.ascent()), text);
    }
    dest.touch();
}

} // namespace rt
