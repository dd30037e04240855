// qz clean.
#include "cli/commands/clean_command.h"

#include "cli/commands/common_run.h"
#include "engine/removal/clean_action.h"

namespace qz {

std::string CleanCommand::description() const {
    return "clean source file|diretory \n\n"
           "e.g. clean one file ./logs/error.log . \n  qz clean ./logs/error.log \n\n"
           "e.g. clean all files in ./logs/ . \n  qz clean ./logs \n\n"
           "e.g. clean CWD, autosave files (*{~,#}), verbose output. \n  qz clean . --pattern='**{~,#}' -v \n\n"
           "e.g. clean ~/Downloads, all macos desktop services store. \n"
           "  qz clean ~/Downloads, --pattern='**.DS_Store' \n\n"
           "e.g. clean ~/Downloads/README.md/* \n  qz clean ~/Downloads --pattern='*README.md/**' \n\n"
           "e.g. clean ~/Downloads, empty files (file size <=1). \n  qz clean ~/Downloads --size_le=1 \n\n"
           "e.g. clean ~/Downloads, April Fools' Day Documents. \n"
           "  qz clean ~/Downloads --time_ge=20240401 --time_le=20240402";
}

// Empty because clean reads only the global options; the runner still adds -h/--help after them.
void CleanCommand::declareOptions(ArgParser&) const {}

void CleanCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    // Default steps: no own options and no target for the input check. Option failures pass on
    // without an "e, clean.run" line.
    CommonRun run = runCommonSteps(runner, global, command);
    // Only entries that pass the walker's pattern, excludes, size and time filters, all set by the
    // common steps, reach the delete action.
    cleanEntries(*run.walker);
}

}  // namespace qz
