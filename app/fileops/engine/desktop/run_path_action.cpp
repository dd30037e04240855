// The desktop path-action runner: one walker per source, filled from the configuration record,
// and the action's row of the table below started on it.
#include "engine/desktop/run_path_action.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/actions/list_action.h"
#include "engine/archive/archive_action.h"
#include "engine/archive/unarchive_action.h"
#include "engine/compress/compress_action.h"
#include "engine/compress/decompress_action.h"
#include "engine/desktop/config_directories.h"
#include "engine/desktop/desktop_source_operator.h"
#include "engine/desktop/desktop_targets.h"
#include "engine/desktop/run_environment.h"
#include "engine/dups/fdups_action.h"
#include "engine/mirror/mirror_action.h"
#include "engine/platform/environment.h"
#include "engine/platform/home_path.h"
#include "engine/platform/path.h"
#include "engine/removal/clean_action.h"
#include "engine/removal/rmdir_action.h"
#include "engine/removal/wipe_action.h"
#include "engine/search/search_action.h"

namespace qz {

namespace {

// Calls the completion callback once, however the run ends.
class FinishGuard {
public:
    FinishGuard(const PathActionFinished& onFinished, const ExitStatus& status)
        : m_onFinished(onFinished), m_status(status) {}
    ~FinishGuard() {
        if (m_onFinished) m_onFinished(m_status.code());
    }
    FinishGuard(const FinishGuard&) = delete;
    FinishGuard& operator=(const FinishGuard&) = delete;

private:
    const PathActionFinished& m_onFinished;
    const ExitStatus& m_status;
};

// The archive file with its missing parents; an existing file stays as it is until the action
// writes it.
void createArchiveFile(const std::string& file) {
    const std::filesystem::path target(file);
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    if (!error && !std::filesystem::exists(target, error) && !error) {
        std::ofstream created(target, std::ios::binary | std::ios::app);
        if (!created) error = std::make_error_code(std::errc::io_error);
    }
    if (error || !std::filesystem::is_regular_file(target)) {
        throw std::filesystem::filesystem_error("Cannot create file", target,
                                                error ? error : std::make_error_code(std::errc::is_a_directory));
    }
}

// Where an action writes, made ready before it starts.
struct ActionTargets {
    std::string directory;    // mirror, unarchive, decompress
    ArchiveTarget archive{};  // archive, compress
};

// Which of the record's sections names the action's target.
enum class TargetKind { none, mirrorDirectory, unarchiveDirectory, archiveFile };

using StartAction = void (*)(DesktopSourceOperator& walker, const ConfigRecord& config, const ActionTargets& targets);

struct ActionRow {
    PathAction action;
    TargetKind target;
    StartAction start;
};

SearchOptions searchOptions(const SearchSection& search) {
    SearchOptions options;
    options.regexp = search.regexp;
    options.lineByLine = search.linebyline;
    options.flags.ignoreCase = search.rei;
    options.flags.multiLine = search.rem;
    options.flags.dotAll = search.res;
    options.flags.unicode = search.reu;
    options.replace = search.replace;
    return options;
}

// One row per file action, in declared order: where it writes and how it starts on a walker.
constexpr ActionRow kActionRows[] = {
    {PathAction::idle, TargetKind::none, [](auto&, const auto&, const auto&) {}},
    {PathAction::list, TargetKind::none,
     [](auto& walker, const auto&, const auto&) { listEntries(walker, true, EntryType::file); }},
    {PathAction::search, TargetKind::none,
     [](auto& walker, const auto& config, const auto&) {
         // Without a regular expression a search lists the files instead.
         if (config.search.regexp.empty())
             listEntries(walker, true, EntryType::file);
         else
             searchEntries(walker, searchOptions(config.search));
     }},
    {PathAction::fdups, TargetKind::none, [](auto& walker, const auto&, const auto&) { findDuplicates(walker); }},
    {PathAction::unarchive, TargetKind::unarchiveDirectory,
     [](auto& walker, const auto& config, const auto& targets) {
         unarchiveSources(walker, targets.directory, config.unarchive.relative);
     }},
    {PathAction::archive, TargetKind::archiveFile,
     [](auto& walker, const auto& config, const auto& targets) {
         archiveEntries(walker, targets.archive.file, targets.archive.type, config.archive.relative);
     }},
    {PathAction::mirror, TargetKind::mirrorDirectory,
     [](auto& walker, const auto& config, const auto& targets) {
         mirrorEntries(walker, targets.directory, config.mirror.relative);
     }},
    {PathAction::rmdir, TargetKind::none,
     [](auto& walker, const auto&, const auto&) { removeDirectories(walker, false, false); }},
    {PathAction::clean, TargetKind::none, [](auto& walker, const auto&, const auto&) { cleanEntries(walker); }},
    // No levels: each file is deleted without an overwrite pass.
    {PathAction::wipe, TargetKind::none, [](auto& walker, const auto&, const auto&) { wipeEntries(walker, {}); }},
    {PathAction::decompress, TargetKind::unarchiveDirectory,
     [](auto& walker, const auto& config, const auto& targets) {
         decompressArchives(walker, targets.directory, config.unarchive.relative);
     }},
    {PathAction::compress, TargetKind::archiveFile,
     [](auto& walker, const auto& config, const auto& targets) {
         compressEntries(walker, targets.archive.file, targets.archive.type, config.archive.relative);
     }},
};

constexpr bool rowsInDeclaredOrder() {
    for (std::size_t i = 0; i < std::size(kActionRows); ++i) {
        if (static_cast<std::size_t>(kActionRows[i].action) != i) return false;
    }
    return std::size(kActionRows) == EnumTraits<PathAction>::names.size();
}
static_assert(rowsInDeclaredOrder(), "one row per PathAction value, in declared order");

const ActionRow& rowOf(PathAction action) { return kActionRows[static_cast<std::size_t>(action)]; }

// The target directory (created for unarchive and decompress) or the archive file (created) of the
// action. Throws std::filesystem::filesystem_error when either cannot be made.
ActionTargets prepareAction(PathAction action, const std::string& source, const ConfigRecord& config,
                            const VariableMap& variables, const std::string& home) {
    ActionTargets targets;
    switch (rowOf(action).target) {
    case TargetKind::mirrorDirectory:
        targets.directory = sectionTargetDirectory(source, config.mirror.target, config.mirror.tail, variables, home);
        break;
    case TargetKind::unarchiveDirectory:
        targets.directory =
            sectionTargetDirectory(source, config.unarchive.target, config.unarchive.tail, variables, home);
        std::filesystem::create_directories(targets.directory);
        break;
    case TargetKind::archiveFile:
        targets.archive = sectionArchiveFile(source, config.archive, variables, home);
        createArchiveFile(targets.archive.file);
        break;
    case TargetKind::none:
        break;
    }
    return targets;
}

}  // namespace

void runPathAction(PathAction action, const std::vector<std::string>& sources, const ConfigRecord& config,
                   ToolLogger& console, const PathActionFinished& onFinished, const VariableMap& environment) {
    ExitStatus status;
    const FinishGuard finish(onFinished, status);
    if (action == PathAction::idle) return;

    const std::string problems = checkConfigDirectories(config, environment);
    if (!problems.empty()) {
        console.writeLine("e, checkdir, " + problems);
        return;
    }
    const VariableMap variables = runVariables(environment, config);
    // The home of the run, as the directory check read it: a HOME of the record replaces the
    // application's only when it is not empty.
    const std::string home = homeDirectory(runEnvironment(environment, config));
    for (const std::string& source : sources) {
        DesktopSourceOperator walker(expandHomePrefix(source, home), variables, config.excludes, config.pattern,
                                     configSizeBounds(config), configTimeBounds(config), status);
        walker.setLogger(console);
        walker.setFields(config.fields);
        const std::string inputProblems = walker.checkWalkerInputs();
        if (!inputProblems.empty()) {
            console.cancelProgress();
            console.writeLine("e, " + inputProblems + ".");
            continue;
        }
        const ActionTargets targets = prepareAction(action, walker.source(), config, variables, home);
        try {
            rowOf(action).start(walker, config, targets);
        } catch (const std::exception& error) {
            // An action that fails outside its own error handling still ends as an error line, so
            // the worker thread and the sources after this one carry on.
            status.set(1);
            console.errorLine("e, " + std::string(enumName(action)) + ", error. " + error.what());
        }
    }
}

}  // namespace qz
