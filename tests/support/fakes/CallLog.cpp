/*
 * Escapes quotes, backslashes and line ends one character at a time, so a logged text stays on one
 * line and its closing quote is unambiguous.
 */
#include "CallLog.h"

namespace fakes {

QString CallLog::quote(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == '"')
            out += QStringLiteral("\\\"");
        else if (c == '\\')
            out += QStringLiteral("\\\\");
        else if (c == '\r')
            out += QStringLiteral("\\r");
        else if (c == '\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out + '"';
}

} // namespace fakes
