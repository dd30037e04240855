// mirror: destinations, the parallel sync of each file and its result lines.
#include "engine/mirror/mirror_entries.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <memory>

#include "engine/actions/action_run.h"
#include "engine/mirror/drive_safe_path.h"
#include "engine/mirror/file_sync.h"
#include "engine/platform/path.h"

namespace qz {

namespace {

std::string currentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::string absolutePath(const std::string& cwd, std::string_view path) {
    return path::normalize(path::isAbsolute(path) ? path : path::join(cwd, path));
}

bool sameOrWithin(std::string_view path, std::string_view dir) {
    return path::normalize(path) == path::normalize(dir) || path::isWithin(path, dir);
}

}  // namespace

std::string mirrorDestination(std::string_view target, std::string_view file, std::string_view base,
                              bool directorySource, bool relative) {
    if (!relative) return path::join(target, driveSafePath(file));
    return path::join(target, directorySource ? path::relative(file, base) : path::baseName(file));
}

void mirrorEntries(FileWalker& walker, const std::string& target, bool relative) {
    ActionRun run(walker, "mirror");
    const std::string cwd = currentDirectory();
    const bool directorySource = walker.pathType() == EntryType::directory;
    const std::string base = directorySource ? absolutePath(cwd, walker.source()) : walker.source();

    // Mirroring into the source itself would list its own copies on the next run, and mirror them
    // again below the target, deeper each time.
    const std::string targetPath = absolutePath(cwd, target);
    const bool targetInSource = directorySource && sameOrWithin(targetPath, base);
    if (targetInSource) run.logger().errorLine("e, mirror, target inside source, not mirrored again: " + target);

    // With close-on-error, work already under way when a copy fails still ends, but no new copy
    // starts (the failure ends the run and none of their lines is written).
    auto failed = std::make_shared<std::atomic<bool>>(false);
    const bool stopAtError = walker.closeOnError();
    run.forEachParallel(EntryType::file, [&, failed](const FilteredEntry& entry) -> ActionRun::Step {
        const std::string file = absolutePath(cwd, entry.path);
        if ((stopAtError && failed->load()) || (targetInSource && sameOrWithin(file, targetPath))) {
            return {};
        }
        const std::string destination = mirrorDestination(target, file, base, directorySource, relative);
        auto result = std::make_shared<FileSyncResult>(syncFile(file, entry.stat, destination));
        if (!result->ok) failed->store(true);
        return [&run, entry, file, destination, result] {
            if (result->ok) {
                run.writeResult(destination, result->destination, true, entry.reason);
                return;
            }
            run.entryFailed("filesync,", file + " -> " + destination, result->error);
            run.writeResult(entry.path, entry.stat, false, entry.reason);
        };
    });
}

}  // namespace qz
