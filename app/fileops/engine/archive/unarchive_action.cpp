// The unarchive action.
#include "engine/archive/unarchive_action.h"

#include <archive_entry.h>

#include "engine/actions/action_run.h"
#include "engine/archive/archive_names.h"
#include "engine/archive/archive_reader.h"
#include "engine/archive/archive_unpacker.h"
#include "engine/archive/entry_name.h"
#include "engine/mirror/drive_safe_path.h"
#include "engine/platform/path.h"
#include "engine/platform/working_directory.h"
#include "engine/walker/entry_status.h"

namespace qz {

namespace {

// Per-entry result lines use this action name, while the archive's own line uses the "unarchive"
// name given to ActionRun.
constexpr const char* kEntryAction = "unArchive";

// The file status an archive records for an entry that could not be written.
EntryStat headerStat(archive_entry* entry) {
    // The entry is always reported as a file; its size is 0 when the header records none, and its
    // time keeps whole seconds only.
    EntryStat stat;
    stat.type = EntryType::file;
    stat.mode = archive_entry_perm(entry);
    stat.size = archive_entry_size_is_set(entry) != 0 ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
    stat.modified = DateTime(std::chrono::seconds(archive_entry_mtime(entry)));
    return stat;
}

// Prints the lines of one archive's entries.
class UnarchiveLines : public UnpackSink {
public:
    // m_target and m_archive are references, so the strings passed in must outlive this object;
    // the format fields are parsed once per archive.
    UnarchiveLines(ActionRun& run, const std::string& target, const std::string& archive)
        : m_run(run), m_target(target), m_archive(archive), m_fields(parseFormatFields(run.walker().fields())) {}

    // Every written entry, file or directory, gets a successful result line; the directory flag is
    // ignored.
    void written(const std::string& destination, const struct stat& status, bool) override {
        m_run.writeResult(EntryResult(destination, entryStatOf(status), "", kEntryAction, true, fields()));
    }
    // With close-on-error the first entry that cannot be written ends the whole action.
    bool failed(const std::string& destination, const std::string& error, bool created, archive_entry* entry) override {
        // A result line is written only when the destination had been created, with the status
        // taken from the archive header. The error is logged and the exit status set to 1.
        // Returning true lets unpacking go on; with close-on-error the run is cancelled and false
        // stops it.
        if (created)
            m_run.writeResult(EntryResult(destination, headerStat(entry), error, kEntryAction, false, fields()));
        m_run.logger().errorLine("e, unArchive, " + destination + ", " + error);
        m_run.walker().exitStatus().set(1);
        if (!m_run.walker().errexit()) return true;
        m_run.cancel();
        return false;
    }
    // A refused entry is logged but leaves the exit status unchanged.
    void refused(const std::string& destination) override {
        m_run.logger().errorLine("e, unArchive, " + destination + ", isNotWithin " + m_target);
    }
    void warned(const std::string& warning) override {
        m_run.logger().errorLine("e, unArchive, " + m_archive + ", " + warning);
    }
    void skipped(const std::string& destination, const std::string& reason) override {
        m_run.logger().errorLine("w, unArchive, " + destination + ", " + reason);
    }

private:
    const std::vector<FormatField>& fields() const { return m_fields; }

    ActionRun& m_run;
    const std::string& m_target;
    const std::string& m_archive;
    std::vector<FormatField> m_fields;
};

}  // namespace

void unarchiveSources(FileWalker& walker, const std::string& target, bool relative) {
    ActionRun run(walker, "unarchive");
    const std::string cwd = currentDirectory();
    // A directory source and its absolute base decide how relative names are formed for failure
    // lines.
    const bool directorySource = walker.pathType() == EntryType::directory;
    const std::string base = absolutePath(cwd, walker.source());
    const PlacementRule rule = relative ? PlacementRule::relative : PlacementRule::absolute;

    run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
        // Without a second argument the check matches only the suffixes this action reads; other
        // archive suffixes get a warning, and files with no archive suffix are ignored without any
        // line.
        if (!hasArchiveSuffix(entry.path)) {
            // Archives of the other kinds are named, so that a zip given to unarchive is not
            // passed over without a word.
            if (hasArchiveSuffix(entry.path, allArchiveSuffixes())) {
                run.logger().errorLine("w, unarchive, " + entry.path +
                                       ", not read: unarchive reads tar, tgz and tar.gz archives");
            }
            return;
        }
        const std::string archivePath = absolutePath(cwd, entry.path);
        // This reader accepts tar formats only.
        ArchiveReader reader(ArchiveFormats::tar);
        // A system error, such as a file that cannot be opened, is reported through entryFailed
        // with the destination it would have had. Any other open error is logged and sets exit
        // status 1. Either way the archive gets a failed result line and the walk moves on.
        if (!reader.open(archivePath)) {
            if (reader.systemError()) {
                const std::string placed =
                    relative ? archiveEntryName(archivePath, base, directorySource, true) : driveSafePath(archivePath);
                run.entryFailed("unArchive,", archivePath + " -> " + path::join(target, placed), reader.error());
            } else {
                run.logger().errorLine("e, unArchive, " + archivePath + ", " + reader.error());
                walker.exitStatus().set(1);
            }
            run.writeResult(entry.path, entry.stat, false);
            return;
        }
        // The archive's result line comes before the lines of its entries.
        run.writeResult(entry.path, entry.stat, true);
        UnarchiveLines lines(run, target, archivePath);
        std::string error;
        if (unpackArchive(reader, target, rule, lines, error)) {
            // A run cancelled by a failed entry under close-on-error ends without the
            // end-of-entries line.
            if (run.cancelled()) return;
            run.logger().detailLine("d, unArchive, TarReader.endForEach.");
        } else {
            run.logger().errorLine("e, unArchive, " + archivePath + ", " + error);
            walker.exitStatus().set(1);
        }
    });
}

}  // namespace qz
