// The record's variables as the variable tab shows them: one "<name> = <value>" line per entry.
#pragma once

#include "engine/config/config_record.h"

#include <QStringList>

namespace qv {

// The lines of a define map, in its order.
QStringList defineLinesOf(const qz::DefineMap& define);

// The problem of a line the list may not take: one that is empty, has no "=" or no name before it.
QString checkDefineLine(const QString& line);

// The define map of the lines: lines without "=" or without a name are skipped; the name is the
// text before the first "=", the value all the text after it, both trimmed ("a=b=c" gives a with
// b=c). A line that is still the line of an entry of `shown` (the map the lines were made from)
// gives that entry as it is, so a value's blanks survive the add or delete of another line. A later
// line with a name already present replaces its value, the name keeping its first place.
qz::DefineMap parseDefineLines(const QStringList& lines, const qz::DefineMap& shown);

}  // namespace qv
