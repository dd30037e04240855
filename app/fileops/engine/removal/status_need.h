// What the removal actions need of each entry's status: only its type, unless the result lines
// show its size, time or permissions.
#pragma once

#include "engine/walker/file_walker.h"

namespace qz {

// Lets the walker spare the status call per entry when the walker's fields do not show the size,
// time or permissions (the filter still reads the status when its bounds need it).
void skipUnneededStatus(FileWalker& walker);

}  // namespace qz
