#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>

namespace rt {

class PixelBuffer;

struct TextFormat {
    QString family;           // a registered label; empty or unknown labels use the device font
    double size = 12;         // pixels, fractions kept
    std::uint32_t color = 0;  // 24-bit RGB
    double letterSpacing = 0; // pixels added after each character
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextFormat&) const = default;
};

// Maps the app's family labels to faces loaded from font files.
class Fonts {
public:
    // Loads the face from the file and registers it under `label`; false when the file cannot be loaded.
    static bool registerFamily(const QString& label, const QString& fontFilePath);
    static bool isRegistered(const QString& label);
    // The Qt family for a label; empty for the device font.
    static QString resolve(const QString& label);
};

// The QFont for a format, sized in real pixels.
QFont fontFor(const TextFormat& format);

// Measured extent of one line of text.
struct TextMetrics {
    double width = 0;
    double height = 0;
    double ascent = 0;
};
TextMetrics measureText(const QString& text, const TextFormat& format);

// Paints one line with its top-left corner at `origin` (the owner's coordinates) into `dest`.
void paintText(PixelBuffer& dest, const QTransform& toDevice, QRect clip, const QString& text,
               const TextFormat& format, QPointF origin, double alpha = 1.0);

} // namespace rt
