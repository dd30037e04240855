// The decompress action.
#include "engine/compress/decompress_action.h"

#include <unordered_map>

#include "engine/actions/action_run.h"
#include "engine/archive/archive_names.h"
#include "engine/archive/archive_reader.h"
#include "engine/archive/archive_unpacker.h"
#include "engine/archive/entry_name.h"
#include "engine/mirror/drive_safe_path.h"
#include "engine/platform/path.h"
#include "engine/platform/working_directory.h"

namespace qz {

namespace {

// Unpacking writes no line per written entry, but one per entry that it refuses or skips, per
// warning and per file entry that lands where an earlier entry of the same archive landed (the
// later entry replaces the earlier, as every unpacker does); the first entry that cannot be
// written fails the archive and ends its unpacking.
class FirstFailure : public UnpackSink {
public:
    FirstFailure(ToolLogger& logger, const std::string& target, const std::string& archive)
        : m_logger(logger), m_target(target), m_archive(archive) {}

    void written(const std::string& destination, const struct stat&, bool directory) override {
        if (directory) return;
        const auto [earlier, first] = m_landed.try_emplace(landingKey(destination), destination);
        if (first) return;
        const std::string twin =
            earlier->second == destination ? "" : " (" + earlier->second + " when case is ignored)";
        m_logger.errorLine("w, decompress, " + destination + ", repeated entry name" + twin +
                           ": the later entry replaces the earlier");
        earlier->second = destination;
    }
    bool failed(const std::string&, const std::string& error, bool, archive_entry*) override {
        m_error = error;
        return false;
    }
    void refused(const std::string& destination) override {
        m_logger.errorLine("e, decompress, " + destination + ", isNotWithin " + m_target);
    }
    void warned(const std::string& warning) override {
        m_logger.errorLine("e, decompress, " + m_archive + ", " + warning);
    }
    void skipped(const std::string& destination, const std::string& reason) override {
        m_logger.errorLine("w, decompress, " + destination + ", " + reason);
    }

    const std::string& error() const { return m_error; }

private:
    ToolLogger& m_logger;
    const std::string& m_target;
    const std::string& m_archive;
    std::string m_error;
    std::unordered_map<std::string, std::string> m_landed;  // landing key -> destination written last
};

// Unpacks the archive at `path` into `target`; "" on success, else the error.
std::string unpack(const std::string& path, const std::string& target, ToolLogger& logger) {
    ArchiveReader reader(ArchiveFormats::tarAndZip);
    if (!reader.open(path)) return reader.error();
    FirstFailure failures(logger, target, path);
    std::string error;
    if (!unpackArchive(reader, target, PlacementRule::contained, failures, error)) return error;
    return failures.error();
}

}  // namespace

void decompressArchives(FileWalker& walker, const std::string& target, bool relative) {
    ActionRun run(walker, "decompress");
    const std::string cwd = currentDirectory();
    const bool directorySource = walker.pathType() == EntryType::directory;
    const std::string base = absolutePath(cwd, walker.source());

    run.forEach(EntryType::file, [&](const FilteredEntry& entry) {
        if (!hasArchiveSuffix(entry.path, allArchiveSuffixes())) return;
        const std::string archivePath = absolutePath(cwd, entry.path);
        const std::string error = unpack(archivePath, target, run.logger());
        if (error.empty()) {
            run.writeResult(entry.path, entry.stat, true, entry.reason);
            return;
        }
        const std::string placed =
            relative ? archiveEntryName(archivePath, base, directorySource, true) : driveSafePath(archivePath);
        // The first failure ends the action whatever close-on-error says.
        run.entryFailed("decompress,", archivePath + " -> " + path::join(target, placed), error);
        run.cancel();
    });
}

}  // namespace qz
