// The full paths of installed tools, found on PATH by our own search.
#pragma once

#include "online/tool_install/path_search.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace qv {

// Each name to the path of its first match on `pathValue`, or "" when there is none. With an empty
// home directory nothing is looked up and the map is empty.
QMap<QString, QString> findExecutables(const QStringList& names, const QString& home, const std::string& pathValue,
                                       const PathSearchRules& rules);

}  // namespace qv
