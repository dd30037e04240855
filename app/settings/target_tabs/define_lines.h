// The record's variables as the variable tab shows them: one "<name> = <value>" line per entry.
#pragma once

#include "engine/config/config_record.h"

#include <QStringList>

namespace qv {

// The lines of a define map, in its order.
QStringList defineLinesOf(const qz::DefineMap& define);

// The problem of a line the list may not take: one that is empty or has no "=".
QString checkDefineLine(const QString& line);

// The define map of the lines: lines without "=" are skipped; the name is the text before the
// first "=", the value all the text after it, both trimmed ("a=b=c" gives a with b=c). A later
// line with a name already present replaces its value, the name keeping its first place.
qz::DefineMap parseDefineLines(const QStringList& lines);

}  // namespace qv
