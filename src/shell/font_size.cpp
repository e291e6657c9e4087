#include "shell/font_size.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace lumivex {

QString fieldValue(const QString& key, const QString& text) {
    // '.' stops at line ends, so a field never spans two lines.
    const QRegularExpression pattern("<" + QRegularExpression::escape(key) + "==(.*?)>");
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

namespace {

// Reads a decimal number as the whole text, surrounding blanks allowed; anything else is 0.
int wholeNumberOf(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return 0;
    const double cut = std::trunc(value);
    if (cut > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (cut < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(cut);
}

} // namespace

int storedFontSize(const QString& fileText) {
    static const QRegularExpression row("<row>.*?</row>");
    const QRegularExpressionMatch match = row.match(fileText);
    if (!match.hasMatch()) return 0;
    return wholeNumberOf(fieldValue("fontsize", match.captured(0)));
}

bool isUsableFontSize(int size) {
    return size >= kMinStoredFontSize && size <= kMaxStoredFontSize;
}

std::optional<int> automaticFontSize(QSize content, double dpi) {
    struct Rule {
        int above;
        int size;
    };
    // Tried in order; the last rule that holds wins.
    static constexpr Rule kContentRules[] = {{1000, 22}, {1800, 32}, {2000, 38}};
    std::optional<int> size;
    for (const Rule& rule : kContentRules) {
        if (content.width() > rule.above || content.height() > rule.above) size = rule.size;
    }
    if (dpi > 380) size = 38;
    return size;
}

QString fontDatText(int size) {
    return QStringLiteral("<row><fontsize==%1></row>").arg(size);
}

} // namespace lumivex
