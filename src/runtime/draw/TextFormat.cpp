#include "runtime/draw/TextFormat.h"

#include "runtime/pixels/PixelBuffer.h"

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

// Text is laid out against a 72 dpi device, so point sizes equal pixel sizes on every target.
constexpr int kDotsPerMeter72 = 2835;

QImage& measuringDevice() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.setDotsPerMeterX(kDotsPerMeter72);
        i.setDotsPerMeterY(kDotsPerMeter72);
        return i;
    }();
    return image;
}

} // namespace

bool Fonts::registerFamily(const QString& label, const QString& fontFilePath) {
    const int id = QFontDatabase::addApplicationFont(fontFilePath);
    if (id < 0) return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    registry().insert(label, families.front());
    return true;
}

bool Fonts::isRegistered(const QString& label) {
    return registry().contains(label);
}

QString Fonts::resolve(const QString& label) {
    return registry().value(label);
}

QFont fontFor(const TextFormat& format) {
    QFont font;
    const QString family = Fonts::resolve(format.family);
    if (!family.isEmpty()) font.setFamilies({family});
    const double size = std::isfinite(format.size) && format.size > 0 ? format.size : 12.0;
    font.setPointSizeF(std::clamp(size, 0.5, 4000.0));
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    if (std::isfinite(format.letterSpacing) && format.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing);
    // Unhinted outlines keep a preview and its document copy alike at any scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

TextMetrics measureText(const QString& text, const TextFormat& format) {
    const QFontMetricsF fm(fontFor(format), &measuringDevice());
    TextMetrics m;
    m.width = text.isEmpty() ? 0.0 : std::max(0.0, fm.horizontalAdvance(text));
    m.height = fm.ascent() + fm.descent();
    m.ascent = fm.ascent();
    return m;
}

void paintText(PixelBuffer& dest, const QTransform& toDevice, QRect clip, const QString& text,
               const TextFormat& format, QPointF origin, double alpha) {
    if (dest.isDisposed() || text.isEmpty() || alpha <= 0) return;
    clip &= dest.rect();
    if (clip.isEmpty()) return;
    QImage image = dest.qimage();
    image.setDotsPerMeterX(kDotsPerMeter72);
    image.setDotsPerMeterY(kDotsPerMeter72);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipRect(clip);
        p.setTransform(toDevice);
        p.setOpacity(std::clamp(alpha, 0.0, 1.0));
        const QFont font = fontFor(format);
        p.setFont(font);
        p.setPen(QColor(static_cast<QRgb>(0xFF000000u | (format.color & 0xFFFFFF))));
        const QFontMetricsF fm(font, &measuringDevice());
        p.drawText(QPointF(origin.x(), origin.y() + fm.ascent()), text);
    }
    dest.touch();
}

} // namespace rt
