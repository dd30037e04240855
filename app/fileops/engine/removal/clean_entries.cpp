// clean: one unlinkat per accepted file, relative to its directory's descriptor. The walk hands
// over a directory's files together, so each directory is opened once for its run of files and
// the kernel does not resolve every deep path again. One file after another: with close-on-error
// nothing after a failed file may be deleted, and deletions in one directory do not overlap well.
#include "engine/removal/clean_entries.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/actions/action_run.h"
#include "engine/removal/directory_removal.h"
#include "engine/removal/status_need.h"

namespace qz {

namespace {

class FileDeleter {
public:
    // errno of the failed deletion, 0 when the file is gone.
    int remove(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) return ::unlink(path.c_str()) == 0 ? 0 : errno;
        const std::string_view dir = slash == 0 ? std::string_view("/") : std::string_view(path).substr(0, slash);
        if (!m_dir.valid() || dir != m_dirPath) {
            m_dirPath = dir;
            m_dir = UniqueFd(::open(m_dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            // The path's own unlink tells why its directory cannot be reached.
            if (!m_dir.valid()) return ::unlink(path.c_str()) == 0 ? 0 : errno;
        }
        return unlinkat(m_dir.get(), path.c_str() + slash + 1, 0) == 0 ? 0 : errno;
    }

private:
    std::string m_dirPath;
    UniqueFd m_dir;
};

}  // namespace

void cleanEntries(FileWalker& walker) {
    ActionRun run(walker, "clean");
    skipUnneededStatus(walker);
    FileDeleter deleter;
    run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
        const int error = deleter.remove(entry.path);
        if (error != 0) {
            run.entryFailed("delete", entry.path, "cannot delete " + entry.path + ": " + std::strerror(error));
        }
        run.writeResult(entry.path, entry.stat, error == 0);
    });
}

}  // namespace qz
