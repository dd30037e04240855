// The archive action.
#include "engine/archive/archive_action.h"

#include <sys/stat.h>

#include <vector>

#include "engine/actions/action_run.h"
#include "engine/archive/archive_writer.h"
#include "engine/archive/entry_name.h"
#include "engine/archive/file_read_ahead.h"
#include "engine/platform/working_directory.h"

namespace qz {

namespace {}  // namespace

// The walk only collects names and paths; the writer is made after the walk has ended, so a
// cancelled walk returns before any ArchiveWriter exists.
void archiveEntries(FileWalker& walker, const std::string& file, ArchiveType type, bool relative) {
    ActionRun run(walker, "archive");
    const std::string cwd = currentDirectory();
    const bool directorySource = walker.pathType() == EntryType::directory;
    const std::string base = absolutePath(cwd, walker.source());
    const std::string archivePath = absolutePath(cwd, file);
    // The archive is recognised by its identity too, so that it is never packed into itself
    // whatever the names look like.
    struct stat archiveStatus {};
    // When the archive does not exist yet, only the path comparison below can match it.
    const bool archiveExists = ::stat(archivePath.c_str(), &archiveStatus) == 0;

    std::vector<std::string> names;  // "/" separated
    std::vector<std::string> paths;
    run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
        const std::string path = absolutePath(cwd, entry.path);
        // Matching by device and inode as well as by absolute path also excludes the archive when
        // it is reached through a hard link or a differently spelled path.
        const bool isArchive = path == archivePath || (archiveExists && entry.stat.device == archiveStatus.st_dev &&
                                                       entry.stat.inode == archiveStatus.st_ino);
        if (isArchive) return;
        // names and paths grow together, so names[i] is the entry name for paths[i]; the write
        // loop depends on that pairing.
        names.push_back(slashSeparated(archiveEntryName(path, base, directorySource, relative)));
        paths.push_back(path);
        // Result lines are written during the walk, so they are already out even if writing the
        // archive fails later.
        run.writeResult(entry.path, entry.stat, true);
    });
    if (run.cancelled()) return;

    ArchiveWriter writer(file, type);
    bool ok = writer.open();
    FileReadAhead files(paths);
    // One files.next() is taken per name, in the order of paths; the loop stops at the first
    // addFile that fails.
    for (std::size_t i = 0; ok && i < names.size(); ++i) ok = writer.addFile(names[i], files.next());
    // finish runs only when every file was added, so a failure reports the first writer.error().
    if (ok) ok = writer.finish();
    if (!ok) {
        run.logger().errorLine("e, archive, done, pipe tarwrite, " + writer.error());
        walker.exitStatus().set(1);
    }
}

}  // namespace qz
