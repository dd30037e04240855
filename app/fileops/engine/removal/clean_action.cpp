// clean: one unlinkat per accepted file, relative to its directory's descriptor. The directories
// are opened below the source through a cursor that keeps the way to the last one open, so the
// kernel does not resolve every deep path again and no link swapped in on the way is followed.
// With close-on-error nothing after a failed file may be deleted, so the files go one after
// another, a helper thread freeing their storage. Without it they are deleted on all cores, each
// worker with a cursor of its own, and their lines are written in walk order as one by one.
#include "engine/removal/clean_action.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "engine/actions/action_run.h"
#include "engine/platform/hardware_threads.h"
#include "engine/removal/directory_removal.h"
#include "engine/removal/remove_source_file.h"
#include "engine/removal/status_need.h"
#include "engine/walker/directory_cursor.h"
#include "engine/walker/thread_cursors.h"

namespace qz {

namespace {

void report(ActionRun& run, const std::string& path, const EntryStat& stat, int error) {
    if (error != 0) run.entryFailed("delete", path, "cannot delete " + path + ": " + std::strerror(error));
    run.writeResult(path, stat, error == 0);
}

}  // namespace

void cleanEntries(FileWalker& walker) {
    ActionRun run(walker, "clean");
    skipUnneededStatus(walker);
    const SourceFiles source(walker.source(), walker.pathType() == EntryType::directory);
    if (walker.errexit()) {
        DirectoryCursor cursor(source.baseFd());
        DeferredRelease release;
        run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
            report(run, entry.path, entry.stat, removeSourceFile(source, entry.path, cursor, &release));
        });
        return;
    }
    // As many cursors as the work has threads; a thread beyond them opens its directories afresh.
    ThreadCursors cursors(source.baseFd(), hardwareThreads());
    run.forEachParallel(EntryType::file, [&](const FilteredEntry& entry) -> ActionRun::Step {
        std::optional<DirectoryCursor> spare;
        DirectoryCursor& cursor = cursors.mineOr(spare);
        const int error = removeSourceFile(source, entry.path, cursor, nullptr);
        return [&run, path = entry.path, stat = entry.stat, error] { report(run, path, stat, error); };
    });
}

}  // namespace qz
