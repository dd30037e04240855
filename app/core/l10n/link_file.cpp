/*
 * Gives LinkFile names and text forms as Qt texts, through the qz helpers that its EnumTraits
 * feeds; an unknown name gives none.
 */
#include "core/l10n/link_file.h"

namespace qv {

QString linkFileName(LinkFile file)
{
    return QString::fromLatin1(qz::enumName(file));
}

QString linkFileText(LinkFile file)
{
    return QString::fromStdString(qz::enumText(file));
}

std::optional<LinkFile> linkFileFromName(const QString& name)
{
    return qz::enumFromName<LinkFile>(name.toStdString());
}

}  // namespace qv
