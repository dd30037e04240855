// clean: one unlink per accepted file. Without close-on-error the unlinks run on worker threads
// and their lines are written afterwards in walk order; with it, one by one, so that nothing after
// a failed file is deleted.
#include "engine/removal/clean_entries.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/actions/action_run.h"

namespace qz {

namespace {

// errno of the failed deletion, 0 when the file is gone.
int deleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

void report(ActionRun& run, const std::string& path, const EntryStat& stat, int error) {
    if (error != 0) run.entryFailed("delete", path, "cannot delete " + path + ": " + std::strerror(error));
    run.writeResult(path, stat, error == 0);
}

}  // namespace

void cleanEntries(FileWalker& walker) {
    ActionRun run(walker, "clean");
    if (walker.closeOnError()) {
        run.forEach(EntryType::file,
                    [&run](const FilteredEntry& entry) { report(run, entry.path, entry.stat, deleteFile(entry.path)); });
        return;
    }
    run.forEachParallel(EntryType::file, [&run](const FilteredEntry& entry) -> ActionRun::Step {
        return [&run, path = entry.path, stat = entry.stat, error = deleteFile(entry.path)] {
            report(run, path, stat, error);
        };
    });
}

}  // namespace qz
