/*
 * Splits a multi-line field's text into list items, dropping only an empty line left by a final
 * line end.
 */
#include "settings/batch_tabs/field_lines.h"

#include <QRegularExpression>

namespace qv {

QStringList fieldLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // "a\n\n" splits to "a", "", "", and only the last empty item goes.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace qv
