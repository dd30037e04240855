// Deleting a file of a removal's source, reached below the source (see SourceFiles).
#pragma once

#include <string>

#include "engine/removal/deferred_release.h"
#include "engine/walker/directory_cursor.h"
#include "engine/walker/source_files.h"

namespace qz {

// Deletes the file at `path`: 0, or the errno value of the failed deletion. `release`, when
// given, frees the file's storage after the deletion returns.
int removeSourceFile(const SourceFiles& source, const std::string& path, DirectoryCursor& cursor,
                     DeferredRelease* release);

}  // namespace qz
