// Deleting a source file relative to its directory's descriptor.
#include "engine/removal/remove_source_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/removal/directory_removal.h"

namespace qz {

int removeSourceFile(const SourceFiles& source, const std::string& path, DirectoryCursor& cursor,
                     DeferredRelease* release) {
    const char* name = nullptr;
    int error = 0;
    const int dir = source.openParent(path, cursor, name, error);
    // -1 means the parent directory could not be opened, and `error` already holds the errno value
    // to return.
    if (dir == -1) return error;
    // AT_FDCWD means `path` is a file source itself, so it is unlinked by the path as given and
    // `release` goes unused.
    if (dir == AT_FDCWD) return ::unlink(name) == 0 ? 0 : errno;
    return unlinkFileAt(dir, name, release);
}

}  // namespace qz
