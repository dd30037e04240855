// The checks of the variable tab's two directory fields.
#pragma once

#include <QString>

namespace qv {

// For the target base and home actions: "" for a directory (trimmed) that exists and can be
// written to, or for an empty text; else "not exists directory." or "not writable directory".
QString checkWritableDirectory(const QString& text);

}  // namespace qv
