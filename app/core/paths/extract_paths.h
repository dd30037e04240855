// Finds the file and folder paths in free text (a list copied from a file manager, a console line,
// a message) so the path box can take them as sources.
#pragma once

#include "engine/platform/path.h"

#include <QString>
#include <QStringList>

namespace qv {

// The pieces of `text` that look like paths, each once, in the order they first appear. The text
// is split at whitespace and at runs of ( ) [ ] { } < > " ' , ; ! ?; a piece is taken when it
// holds a separator and starts with "./", "../", ".\", "..\" or "~/", or is a drive path
// ("C:\..." or "C:/...", Windows style) or an absolute path ("/...", POSIX style). Addresses
// ("://", "mailto:", ...), network paths and lone separators, "." and ".." are left out. Pieces are
// returned as written: nothing is expanded, resolved or looked up on disk.
QStringList extractPathsFromText(const QString& text, qz::PathStyle style = qz::path::currentStyle());

}  // namespace qv
