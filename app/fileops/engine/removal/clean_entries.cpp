// clean: one unlinkat per accepted file, relative to its directory's descriptor. The directories
// are opened below the source through a cursor that keeps the way to the last one open, so the
// kernel does not resolve every deep path again and no link swapped in on the way is followed.
// One file after another: with close-on-error nothing after a failed file may be deleted, and
// deletions in one directory do not overlap well.
#include "engine/removal/clean_entries.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "engine/actions/action_run.h"
#include "engine/removal/directory_cursor.h"
#include "engine/removal/directory_removal.h"
#include "engine/removal/status_need.h"

namespace qz {

namespace {

class FileDeleter {
public:
    explicit FileDeleter(const FileWalker& walker) : m_source(walker.source()) {
        if (walker.pathType() != EntryType::directory) return;
        m_base = UniqueFd(::open(m_source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (m_base.valid()) m_cursor.emplace(m_base.get());
    }

    // errno of the failed deletion, 0 when the file is gone.
    int remove(const std::string& path) {
        const std::string_view relative = m_cursor ? relativeBelow(path, m_source) : std::string_view();
        // The source itself (a file source), as it was given.
        if (relative.empty()) return ::unlink(path.c_str()) == 0 ? 0 : errno;
        const std::size_t slash = relative.rfind('/');
        int error = 0;
        const int dir = m_cursor->open(slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash), error);
        if (dir < 0) return error;
        return m_release.unlinkAt(dir, relative.data() + (slash == std::string_view::npos ? 0 : slash + 1));
    }

private:
    const std::string& m_source;
    UniqueFd m_base;
    std::optional<DirectoryCursor> m_cursor;
    DeferredRelease m_release;
};

}  // namespace

void cleanEntries(FileWalker& walker) {
    ActionRun run(walker, "clean");
    skipUnneededStatus(walker);
    FileDeleter deleter(walker);
    run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
        const int error = deleter.remove(entry.path);
        if (error != 0) {
            run.entryFailed("delete", entry.path, "cannot delete " + entry.path + ": " + std::strerror(error));
        }
        run.writeResult(entry.path, entry.stat, error == 0);
    });
}

}  // namespace qz
