// The compress action.
#include "engine/compress/compress_action.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "engine/actions/action_run.h"
#include "engine/archive/archive_handle.h"
#include "engine/archive/archive_names.h"
#include "engine/archive/archive_writer.h"
#include "engine/archive/entry_name.h"
#include "engine/archive/file_read_ahead.h"
#include "engine/compress/entry_list.h"
#include "engine/platform/long_path.h"
#include "engine/platform/working_directory.h"

namespace qz {

namespace {

// Every stored entry gets this mode, whatever the file's own permissions are.
constexpr std::uint32_t kEntryMode = 0644;

// "" when the file can be opened for reading, else the error.
std::string readProblem(const std::string& path) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the descriptor is only a
    // probe and is closed at once.
    const int fd = openPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return systemErrorText("open", path, errno);
    ::close(fd);
    return {};
}

}  // namespace

void compressEntries(FileWalker& walker, const std::string& file, ArchiveType type, bool relative) {
    ActionRun run(walker, "compress");
    const ArchiveTarget target = archiveTargetFor(file, type);
    const std::string cwd = currentDirectory();
    const bool directorySource = walker.pathType() == EntryType::directory;
    const std::string base = absolutePath(cwd, walker.source());
    const std::string archivePath = absolutePath(cwd, target.file);
    struct stat archiveStatus {};
    // The archive's device and inode are recorded, when it already exists, so it can be recognised
    // under another name.
    const bool archiveExists = ::stat(archivePath.c_str(), &archiveStatus) == 0;

    EntryList list;
    run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
        const std::string path = absolutePath(cwd, entry.path);
        // The archive itself is skipped without a result line, whether it matches by path or by
        // device and inode.
        if (path == archivePath ||
            (archiveExists && entry.stat.device == archiveStatus.st_dev && entry.stat.inode == archiveStatus.st_ino)) {
            return;
        }
        // Readability is checked while the list is built, so a failure is found before any archive
        // file is created.
        if (const std::string problem = readProblem(path); !problem.empty()) {
            // The first failure ends the action whatever close-on-error says; no archive is written.
            run.entryFailed("secure", entry.path, problem);
            run.writeResult(entry.path, entry.stat, false);
            run.cancel();
            return;
        }
        // A repeated name keeps its first position and takes this later path.
        list.add(archiveEntryName(path, base, directorySource, relative), path);
        run.writeResult(entry.path, entry.stat, true);
    });
    if (run.cancelled()) return;

    ArchiveWriter writer(target.file, target.type);
    bool ok = writer.open();
    // Stays the archive's own path when opening the writer fails; otherwise it is replaced by the
    // file that failed.
    std::string failedPath = target.file;
    std::vector<std::string> paths;
    for (const ListedFile& listed : list.files()) paths.push_back(listed.path);
    // FileReadAhead is given the paths in list order, and next() is consumed in that same order
    // below, so the two loops must stay in step.
    FileReadAhead files(paths);
    for (const ListedFile& listed : list.files()) {
        // The first failed add stops the loop, and failedPath keeps the file that caused it.
        if (!ok) break;
        ok = writer.addFile(listed.name, files.next(), kEntryMode);
        if (!ok) failedPath = listed.path;
    }
    // The archive is finished only if every file was added.
    if (ok) ok = writer.finish();
    if (!ok) run.entryFailed("secure", failedPath, writer.error());
}

}  // namespace qz
