/*
 * Checks a directory field's text: an empty text passes, so the field can be cleared, while any
 * other text must name an existing directory that qz::isDirectoryWritable accepts.
 */
#include "settings/target_tabs/directory_checks.h"

#include "engine/vars/directory_writable.h"

#include <QFileInfo>

namespace qv {

QString checkWritableDirectory(const QString& text)
{
    const QString directory = text.trimmed();
    if (directory.isEmpty())
        return {};
    if (!QFileInfo(directory).isDir())
        return QStringLiteral("not exists directory.");
    if (!qz::isDirectoryWritable(directory.toStdString(), true))
        return QStringLiteral("not writable directory");
    return {};
}

}  // namespace qv
