// The source's files below its descriptor.
#include "engine/removal/source_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qz {

SourceFiles::SourceFiles(const std::string& source, bool directory) : m_source(source) {
    if (directory) m_base = UniqueFd(::open(m_source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int SourceFiles::openParent(const std::string& path, DirectoryCursor& cursor, const char*& name, int& error) const {
    const std::string_view relative = m_base.valid() ? relativeBelow(path, m_source) : std::string_view();
    if (relative.empty()) {
        // The source itself (a file source), as it was given.
        name = path.c_str();
        return AT_FDCWD;
    }
    std::string_view last;  // the end of the entry's path, so ended by its terminator
    const int dir = cursor.openParent(relative, last, error);
    name = last.data();
    return dir;
}

int SourceFiles::remove(const std::string& path, DirectoryCursor& cursor, DeferredRelease* release) const {
    const char* name = nullptr;
    int error = 0;
    const int dir = openParent(path, cursor, name, error);
    if (dir == -1) return error;
    if (dir == AT_FDCWD) return ::unlink(name) == 0 ? 0 : errno;
    return unlinkFileAt(dir, name, release);
}

}  // namespace qz
