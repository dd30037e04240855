// qz archive.
#include "cli/commands/archive_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/commands/target_options.h"
#include "cli/runner/option_lookup.h"
#include "engine/archive/archive_action.h"
#include "engine/archive/archive_names.h"

namespace qz {
namespace {

// The names --type accepts and that archive.type is checked against. enumFromName maps the chosen
// name to an ArchiveType.
const std::vector<std::string> kTypeNames = {"tgz", "tar", "zip", "tbz", "txz"};

// Creates the archive file (keeping one that exists) with its missing parent directories; the
// error text, or "" on success.
std::string createArchiveFile(const std::string& file) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A bare file name has an empty parent and skips this step. Directories that already exist do
    // not set error.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error) return "create directory " + parent.string() + ": " + error.message();
    // Without O_TRUNC an existing file is opened untouched. The mode 0666 is narrowed by the
    // process umask.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return "create " + file + ": " + std::strerror(errno);
    ::close(fd);
    return {};
}

}  // namespace

std::string ArchiveCommand::description() const {
    return "archive source file|directory to target file. \n"
           "\n"
           "e.g. archvie CWD, target file is basename(CWD).tgz \n"
           "  qz archive . \n"
           "\n"
           "e.g. archvie directory ~/Documents/mdocs to CWD. \n"
           "  qz archive ~/Documents/mdocs ./mdocs.tgz \n"
           "\n"
           "e.g. archvie direcotry ~/Documents/mdocs to ~/Downloads/mdocs2.tgz, use absolute directory. \n"
           "  qz archive ~/Documents/mdocs ~/Downloads/mdocs2.tgz --no-relative \n"
           "\n"
           "e.g. archvie directory ~/Downloads, pictures, to ~/Downloads/pics1.tar, not compresse. \n"
           "  qz archive ~/Downloads ~/Downloads/pic1.tar --type=tar "
           "--pattern='**.{jpg,jpeg,png,gif,bmp,tif,tiff,webp,svg,ico}' ";
}

void ArchiveCommand::declareOptions(ArgParser& parser) const {
    parser.add(OptionSpec::option("target").valueName("file").help("file name"));
    parser.add(OptionSpec::flag("relative").negatable().defaultOn().help("archive source use relative directory."));
    parser.add(OptionSpec::option("tail").defaultsTo("0").help("tail source injection to target."));
    parser.add(OptionSpec::option("type")
                   .allowed(kTypeNames, {{"tgz", "tarball use gzip compressed"}, {"tar", "tarball not compressed"}})
                   .defaultsTo("tgz")
                   .help("file type (tgz, tar)"));
}

void ArchiveCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    TargetOptions options;
    std::string typeName;
    CommonRunSteps steps;
    // Called by runCommonSteps after the global options and the source are resolved. Returning ""
    // means the input check tests no target path.
    steps.ownOptions = [&](const std::string& source) {
        options = readTargetOptions("archive", runner, command, source);
        // archive.type is read from the configuration and the command results, limited to
        // kTypeNames, with tgz as the default.
        typeName = optionString("archive.type", runner.values().config.get(), kTypeNames, &command, "tgz");
        return std::string();
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);

    // The type asked for is the type written; a name from the configuration outside the list
    // falls back to tgz.
    const ArchiveType type = enumFromName<ArchiveType>(typeName).value_or(ArchiveType::tgz);
    applySourceTail(options, run.source);
    const ArchiveTarget archive = archiveTargetFor(options.target, type);
    ToolLogger& logger = runner.logger();
    if (runner.verbose()) {
        logger.detailLine(targetOptionsText(options, archive.file) + ", type:" + std::string(enumName(archive.type)));
    }
    // The file is created before the walk starts, so an unwritable target ends the run with exit 1
    // before any entry is read.
    if (const std::string error = createArchiveFile(archive.file); !error.empty()) {
        logger.errorLine("e, archive, create, " + error);
        runner.exitStatus().set(1);
        return;
    }
    // options.relative comes from --relative, which is on by default and can be turned off with
    // --no-relative.
    archiveEntries(*run.walker, archive.file, archive.type, options.relative);
}

}  // namespace qz
