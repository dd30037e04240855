/*
 * Builds the filter text a chooser shows for one group of file types. Each extension becomes a
 * glob, and the globs the MIME database knows for each named type are added.
 */
#include "platform/file_dialogs/file_dialogs.h"

#include <QMimeDatabase>

namespace qv {

namespace {

// "*.pdf", ".pdf" and "pdf" all mean the extension pdf; a pattern with other wildcards stays.
QString patternOf(QString extension)
{
    extension = extension.trimmed();
    // ".pdf" becomes "*.pdf"; "tar.gz", which has no wildcard, becomes "*.tar.gz"; a lone "*"
    // stays as it is.
    if (extension.startsWith(QLatin1String("*.")))
        return extension;
    if (extension.startsWith(QLatin1Char('.')))
        return QLatin1Char('*') + extension;
    if (extension.contains(QLatin1Char('*')))
        return extension;
    return QStringLiteral("*.") + extension;
}

}  // namespace

QString nameFilterFor(const FileTypeGroup& group)
{
    QStringList patterns;
    for (const QString& extension : group.extensions) {
        if (!extension.trimmed().isEmpty())
            patterns << patternOf(extension);
    }
    const QMimeDatabase mimes;
    for (const QString& name : group.mimeTypes) {
        const QMimeType type = mimes.mimeTypeForName(name);
        if (type.isValid())
            patterns << type.globPatterns();
    }
    // Extensions are added first, so an extension that a MIME type also names keeps its place;
    // unknown type names add nothing.
    patterns.removeDuplicates();
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return group.label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace qv
