/*
 * Splits text into pieces at whitespace and punctuation, keeps the pieces that pass isPath for the
 * given style, and drops repeats while keeping the order in which pieces first appear. isPath
 * first refuses addresses and network paths, then requires a separator, then a relative prefix or
 * a rooted form, and last refuses lone separators and dots.
 */
#include "core/paths/extract_paths.h"

namespace qv {

namespace {

bool isSplitCharacter(QChar c)
{
    // Whitespace as regular expressions know it, the byte-order mark included.
    return c.isSpace() || c == u'\uFEFF' || QStringView(u"()[]{}<>\"',;!?").contains(c);
}

QStringList splitPieces(const QString& text)
{
    QStringList pieces;
    qsizetype start = 0;
    // The loop runs one past the end so the last piece is flushed; the i > start test skips empty
    // pieces between adjacent split characters. Example: "(./a, /b)" gives "./a" and "/b".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSplitCharacter(text[i])) {
            if (i > start)
                pieces << text.mid(start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

bool isAddress(const QString& piece)
{
    const QString lower = piece.toLower();
    if (lower.contains(QStringLiteral("://")))
        return true;
    for (const char* scheme : {"//", "mailto:", "tel:", "urn:", "data:"}) {
        if (lower.startsWith(QLatin1String(scheme)))
            return true;
    }
    return false;
}

bool startsWithRelativePrefix(const QString& piece)
{
    for (const char* prefix : {"./", "../", ".\\", "..\\", "~/"}) {
        if (piece.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool isRooted(const QString& piece, qz::PathStyle style, QChar separator)
{
    if (style == qz::PathStyle::posix)
        return piece.startsWith(separator);
    // Windows style needs a colon as the second character and a separator as the third, as in
    // "C:\x" or "C:/x"; "C:" alone is too short.
    return piece.size() >= 3 && piece[1] == u':' && (piece[2] == separator || piece[2] == u'/');
}

bool isPath(const QString& piece, qz::PathStyle style)
{
    const QChar separator = QLatin1Char(qz::path::separatorOf(style));
    // A leading double backslash marks a network path and is refused in either style.
    if (isAddress(piece) || piece.startsWith(QStringLiteral("\\\\")))
        return false;
    // A backslash counts as a separator in both styles, so a ".\" piece qualifies even in POSIX
    // style.
    if (!piece.contains(separator) && !piece.contains(QLatin1Char('\\')))
        return false;
    if (!startsWithRelativePrefix(piece) && !isRooted(piece, style, separator))
        return false;
    // A lone "/" passes every earlier check in POSIX style, so it is refused here.
    const QString trimmed = piece.trimmed();
    return trimmed != separator && trimmed != QStringLiteral("\\") && trimmed != QStringLiteral(".") &&
           trimmed != QStringLiteral("..");
}

}  // namespace

QStringList extractPathsFromText(const QString& text, qz::PathStyle style)
{
    QStringList paths;
    for (const QString& piece : splitPieces(text)) {
        // Repeats compare exactly, so "./a" and "./a/" are both kept.
        if (isPath(piece, style) && !paths.contains(piece))
            paths << piece;
    }
    return paths;
}

}  // namespace qv
