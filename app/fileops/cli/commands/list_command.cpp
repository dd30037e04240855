// qz list.
#include "cli/commands/list_command.h"

#include "cli/args/arg_parser.h"
#include "cli/commands/common_run.h"
#include "cli/runner/option_lookup.h"
#include "engine/actions/list_action.h"
#include "engine/results/entry_stat.h"
#include "engine/results/text_form.h"

namespace qz {
namespace {

// The values --type accepts. notFound has no help text but can still be chosen.
const std::vector<std::string> kTypeNames = {"file", "directory", "link", "notFound"};

// The entry type a type name stands for; names outside the datalist come only from the
// configuration, and any name that is not a type lists the entries not found.
EntryType entryTypeFromName(const std::string& name) {
    // The loop also recognises unixDomainSock and pipe, which only a configuration value can name.
    for (EntryType type :
         {EntryType::file, EntryType::directory, EntryType::link, EntryType::unixDomainSock, EntryType::pipe}) {
        if (entryTypeName(type) == name) return type;
    }
    // "notFound" itself, and any name matching none of the five types, ends here.
    return EntryType::notFound;
}

}  // namespace

std::string ListCommand::description() const {
    return "listing all entities that match a glob \n\n"
           "e.g. list CWD, use . or $PWD (Unix-like) or $CURDIR (qz define) \n  qz list . \n\n"
           "e.g. list CWD, all *.md, use variable name. \n"
           "  qz list '\\$CURDIR' --pattern='$mdfiles' --define='mdfiles=**.md'\n\n"
           "e.g. list CWD, excluding hiddens, verbose, pretty output. \n"
           "  qz list . --excludes='/**/.**' --fields=ok,action,type,perm,time,size -v \n\n"
           "e.g. list CWD, only hiddens, verbose output, show extra. \n"
           "  qz list . --excludes='/**/.**' --no-matched --fileds=extra -v \n\n"
           "e.g. list ~/Downloads, file size >= 100M, show size. \n"
           "  qz list ~/Downloads --size_ge=100m --fields=size  \n\n"
           "e.g. list ~/Downloads, file time <= 20240101, show time. \n"
           "  qz list ~/Downloads --time_le=20240101 --fields=time\n\n"
           "e.g. list ~/Downloads, use relative time (quantity unit ago). \n"
           "  qz list ~/Downloads --size_ge=100m --time_le='1 month ago' --fields=size,time";
}

void ListCommand::declareOptions(ArgParser& parser) const {
    parser.add(OptionSpec::flag("matched").negatable().defaultOn().help(
        "Show all matches if enabled, otherwise, show non-matches."));
    parser.add(
        OptionSpec::option("type")
            .valueName("file")
            .allowed(kTypeNames, {{"file", "is file"}, {"directory", "is directory"}, {"link", "is filesystem link"}})
            .defaultsTo("file")
            .help("match type (file, directory, link)"));
}

void ListCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    std::string type;
    bool matched = true;
    CommonRunSteps steps;
    // list writes its own "e, list.run, <error>" line before an option failure passes on.
    steps.reportOptionErrors = true;
    // Returns "" so the input check tests only the source.
    steps.ownOptions = [&](const std::string&) {
        const ToolConfig& config = runner.values().config.get();
        type = optionString("list.type", config, kTypeNames, &command, "file");
        matched = optionBool("list.matched", config, &command, true);
        return std::string();
    };
    CommonRun run = runCommonSteps(runner, global, command, steps);

    // Converted only after the common steps, because type is set inside ownOptions.
    const EntryType entryType = entryTypeFromName(type);
    if (runner.verbose()) {
        runner.logger().detailLine("i, type:" + std::string(entryTypeName(entryType)) +
                                   ", matched:" + std::string(boolText(matched)) + ".");
    }
    // With matched false, the entries that fail the filters are listed instead of those that pass.
    listEntries(*run.walker, matched, entryType);
}

}  // namespace qz
