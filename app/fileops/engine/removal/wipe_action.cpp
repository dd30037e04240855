// wipe: overwrite passes through one descriptor per file, then unlink. Each file is reached below
// the source through a directory cursor, so no link on its way is ever followed. Without
// close-on-error files are wiped on worker threads (each pass waits for its fsync, so overlapping
// them pays); their lines are written afterwards in walk order, exactly as a one-by-one run writes them.
#include "engine/removal/wipe_action.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "engine/actions/action_run.h"
#include "engine/platform/hardware_threads.h"
#include "engine/removal/directory_removal.h"
#include "engine/removal/remove_source_file.h"
#include "engine/removal/status_need.h"
#include "engine/removal/wipe_pass.h"
#include "engine/walker/directory_cursor.h"
#include "engine/walker/thread_cursors.h"

namespace qz {

namespace {

struct Level {
    std::string name;
    std::optional<FileWriteLevel> level;  // none for a name that is not a level
};

// What happened to one file: how many passes were begun, whether one was written, and the failure.
struct WipeOutcome {
    std::size_t passesBegun = 0;
    bool written = false;
    std::string error;  // "" when every pass and the deletion succeeded
};

// Opens the file for overwriting in place (no truncation, so the passes land on the file's own
// blocks), reached through `source` so that no link on its way or at its name is followed.
// Returns the descriptor, or -1 with `error` set; `dir` and `name` are where the file stands.
int openForOverwrite(const std::string& path, const SourceFiles& source, DirectoryCursor& cursor, int& dir,
                     const char*& name, std::string& error) {
    int wayError = 0;
    dir = source.openParent(path, cursor, name, wayError);
    if (dir == -1) {
        error = wayError == ELOOP
                    ? "cannot overwrite " + path + ": a symbolic link stands on its way; nothing is written"
                    : "cannot open " + path + " for writing: " + std::generic_category().message(wayError);
        return -1;
    }
    // O_NONBLOCK: a file swapped for a pipe since it was listed must not hang the run.
    const int fd = ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) {
            error = "cannot overwrite " + path + ": it is a symbolic link; its target is left as it is";
        } else {
            error = "cannot open " + path + " for writing: " + std::generic_category().message(errno);
        }
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = "cannot overwrite " + path + ": not a regular file";
        return -1;
    }
    return fd;
}

// Runs the passes and then the deletion of one file, stopping at the first failure.
WipeOutcome wipeFile(const std::string& path, const std::vector<Level>& levels, WipePassWriter& writer,
                     const SourceFiles& source, DirectoryCursor& cursor) {
    WipeOutcome outcome;
    UniqueFd file;
    int dir = -1;
    const char* name = nullptr;
    for (const Level& level : levels) {
        ++outcome.passesBegun;
        if (!level.level) {
            outcome.error = "unknown overwrite level " + level.name + " for " + path;
            return outcome;
        }
        if (!file.valid()) {
            file = UniqueFd(openForOverwrite(path, source, cursor, dir, name, outcome.error));
            if (!file.valid()) return outcome;
        }
        if (const std::error_code error = writer.writePass(file.get(), *level.level)) {
            outcome.error = "cannot overwrite " + path + ": " + error.message();
            return outcome;
        }
        outcome.written = true;
    }
    file = UniqueFd();
    // The directory opened for the passes is still the cursor's last one; without passes the file
    // is reached the same way for its deletion.
    const int error =
        dir != -1 ? (::unlinkat(dir, name, 0) == 0 ? 0 : errno) : removeSourceFile(source, path, cursor, nullptr);
    if (error != 0) outcome.error = "cannot delete " + path + ": " + std::generic_category().message(error);
    return outcome;
}

// The lines of one wiped file: a level line per pass begun, the failure, the result line.
void report(ActionRun& run, const std::vector<Level>& levels, const std::string& path, const EntryStat& stat,
            const WipeOutcome& outcome) {
    for (std::size_t i = 0; i < outcome.passesBegun; ++i) {
        run.logger().detailLine("d, " + run.action() + ", level:" + levels[i].name + ", " + path);
    }
    if (!outcome.error.empty()) run.entryFailed("secure", path, outcome.error);
    run.writeResult(path, stat, outcome.written);
}

}  // namespace

void wipeEntries(FileWalker& walker, const std::vector<std::string>& levelNames) {
    ActionRun run(walker, "wipe");
    skipUnneededStatus(walker);
    std::vector<Level> levels;
    for (const std::string& name : levelNames) levels.push_back({name, enumFromName<FileWriteLevel>(name)});

    const SourceFiles source(walker.source(), walker.pathType() == EntryType::directory);
    if (walker.errexit()) {
        // One by one: a failure must stop the run before any later file is touched.
        WipePassWriter writer;
        DirectoryCursor cursor(source.baseFd());
        run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
            report(run, levels, entry.path, entry.stat, wipeFile(entry.path, levels, writer, source, cursor));
        });
        return;
    }
    ThreadCursors cursors(source.baseFd(), hardwareThreads());
    run.forEachParallel(EntryType::file, [&](const FilteredEntry& entry) -> ActionRun::Step {
        WipePassWriter writer;
        std::optional<DirectoryCursor> spare;
        DirectoryCursor& cursor = cursors.mineOr(spare);
        return [&run, &levels, path = entry.path, stat = entry.stat,
                outcome = wipeFile(entry.path, levels, writer, source, cursor)] {
            report(run, levels, path, stat, outcome);
        };
    });
}

}  // namespace qz
