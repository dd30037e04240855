// mirror: destinations, the parallel sync of each file and its result lines.
#include "engine/mirror/mirror_action.h"

#include <atomic>
#include <memory>

#include "engine/actions/action_run.h"
#include "engine/mirror/drive_safe_path.h"
#include "engine/mirror/file_sync.h"
#include "engine/platform/path.h"
#include "engine/platform/working_directory.h"
#include "engine/walker/directory_cursor.h"
#include "engine/walker/source_files.h"

namespace qz {

namespace {

// Descriptors of the directories on the way to a worker's last source file, kept for the next.
constexpr std::size_t kCursorDescriptors = 8;
// Syncs of small files take a few system calls each: handed over one by one, they would cost more
// in hand-overs and in directories opened again than in copying.
constexpr std::size_t kBatch = 32;

bool sameOrWithin(std::string_view path, std::string_view dir) {
    return path::normalize(path) == path::normalize(dir) || path::isWithin(path, dir);
}

// The start that the paths of a walk's entries share with an absolute directory source, when in
// POSIX style: there names hold no separator and are never "." or "..", so such a path is in
// normal form and its part after the start is its path below the source. "" when paths must be
// worked out in full.
std::string plainPathStart(const FileWalker& walker, std::string_view base, bool directorySource, bool relative) {
    const std::string& source = walker.source();
    if (!relative || !directorySource || path::currentStyle() != PathStyle::posix || source != base ||
        !path::isAbsolute(source)) {
        return {};
    }
    return source.back() == '/' ? source : source + '/';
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

    // With close-on-error, syncs already under way when one fails still end, but no new one starts
    // (the failure ends the run and none of their lines is written).
    std::atomic<bool> failed{false};
    const bool errexit = walker.errexit();
    // Splitting, normalising and relating the paths of a small file cost more than its copy.
    const std::string plainStart = plainPathStart(walker, base, directorySource, relative);

    // Sources are opened below the source directory, never through a link swapped in on the way
    // after the walk, and never blocking on a pipe put in a file's place.
    const SourceFiles sources(walker.source(), directorySource);
    // Each worker keeps its own syncer and cursor, and takes files in runs of kBatch: consecutive
    // files of one directory share their open directories.
    const ActionRun::MakeWork syncs = [&]() -> ActionRun::Work {
        return [&, syncer = std::make_shared<FileSyncer>(target),
                cursor = std::make_shared<DirectoryCursor>(sources.baseFd(), kCursorDescriptors)](
                   const FilteredEntry& entry) -> ActionRun::Step {
            const bool plain = !plainStart.empty() && entry.path.starts_with(plainStart);
            const std::string file = plain ? entry.path : absolutePath(cwd, entry.path);
            if ((errexit && failed.load()) || (targetInSource && sameOrWithin(file, targetPath))) return {};
            std::string destination = plain ? path::join(target, std::string_view(file).substr(plainStart.size()))
                                            : mirrorDestination(target, file, base, directorySource, relative);
            SourceFile in;
            FileSyncResult result;
            result.error = sources.openForReading(entry.path, *cursor, in, file);
            if (result.error.empty()) result = syncer->sync(in.fd.get(), file, entry.stat, destination);
            if (!result.ok) failed.store(true);
            return [&, entry, file, destination = std::move(destination), result = std::move(result)] {
                if (result.ok) {
                    run.writeResult(destination, result.destination, true, entry.reason);
                    return;
                }
                run.entryFailed("filesync,", file + " -> " + destination, result.error);
                run.writeResult(entry.path, entry.stat, false, entry.reason);
            };
        };
    };
    run.forEachParallel(EntryType::file, syncs, Channel::accepted, kBatch);
}

}  // namespace qz
