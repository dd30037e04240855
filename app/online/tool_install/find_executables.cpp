/*
 * Maps each requested tool name to the first match findOnPath gives under `rules`; an unmatched
 * name still gets an entry, holding an empty string.
 */
#include "online/tool_install/find_executables.h"

namespace qv {

QMap<QString, QString> findExecutables(const QStringList& names, const QString& home, const std::string& pathValue,
                                       const PathSearchRules& rules)
{
    QMap<QString, QString> paths;
    if (home.isEmpty())
        return paths;
    for (const QString& name : names) {
        const auto matches = findOnPath(name.toStdString(), pathValue, rules);
        // Only the first match counts, so PATH order decides between copies of the same tool.
        paths.insert(name, matches.empty() ? QString() : QString::fromStdU16String(matches.front().u16string()));
    }
    return paths;
}

}  // namespace qv
