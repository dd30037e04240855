// The desktop path-action runner: one walker per source, filled from the configuration record,
// and the action chosen by the switch below started on it.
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
    std::string directory;  // mirror, unarchive, decompress
    ArchiveTarget archive{};  // archive, compress
};

// The target directory (created for unarchive and decompress) or the archive file (created) of the
// action. Throws std::filesystem::filesystem_error when either cannot be made.
ActionTargets prepareAction(PathAction action, const std::string& source, const ConfigRecord& config,
                            const VariableMap& variables, const std::string& home) {
    ActionTargets targets;
    switch (action) {
        case PathAction::mirror:
            targets.directory =
                sectionTargetDirectory(source, config.mirror.target, config.mirror.tail, variables, home);
            break;
        case PathAction::unarchive:
        case PathAction::decompress:
            targets.directory =
                sectionTargetDirectory(source, config.unarchive.target, config.unarchive.tail, variables, home);
            std::filesystem::create_directories(targets.directory);
            break;
        case PathAction::archive:
        case PathAction::compress:
            targets.archive = sectionArchiveFile(source, config.archive, variables, home);
            createArchiveFile(targets.archive.file);
            break;
        default:
            break;
    }
    return targets;
}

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

void startAction(PathAction action, DesktopSourceOperator& walker, const ConfigRecord& config,
                 const ActionTargets& targets) {
    switch (action) {
        case PathAction::list:
            listEntries(walker, true, EntryType::file);
            return;
        case PathAction::search:
            // Without a regular expression a search lists the files instead.
            if (config.search.regexp.empty()) {
                listEntries(walker, true, EntryType::file);
                return;
            }
            searchEntries(walker, searchOptions(config.search));
            return;
        case PathAction::fdups:
            findDuplicates(walker);
            return;
        case PathAction::mirror:
            mirrorEntries(walker, targets.directory, config.mirror.relative);
            return;
        case PathAction::compress:
            compressEntries(walker, targets.archive.file, targets.archive.type, config.archive.relative);
            return;
        case PathAction::decompress:
            decompressArchives(walker, targets.directory, config.unarchive.relative);
            return;
        case PathAction::archive:
            archiveEntries(walker, targets.archive.file, targets.archive.type, config.archive.relative);
            return;
        case PathAction::unarchive:
            unarchiveSources(walker, targets.directory, config.unarchive.relative);
            return;
        case PathAction::rmdir:
            removeDirectories(walker, false, false);
            return;
        case PathAction::clean:
            cleanEntries(walker);
            return;
        case PathAction::wipe:
            // No levels: each file is deleted without an overwrite pass.
            wipeEntries(walker, {});
            return;
        case PathAction::idle:
            return;
    }
}

}  // namespace

void runPathAction(PathAction action, const std::vector<std::string>& sources, const ConfigRecord& config,
                   ToolLogger& console, const PathActionFinished& onFinished, const EnvironmentMap& environment) {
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
            startAction(action, walker, config, targets);
        } catch (const std::exception& error) {
            // An action that fails outside its own error handling still ends as an error line, so
            // the worker thread and the sources after this one carry on.
            status.set(1);
            console.errorLine("e, " + std::string(enumName(action)) + ", error. " + error.what());
        }
    }
}

}  // namespace qz
