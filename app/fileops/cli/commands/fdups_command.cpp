// qz fdups.
#include "cli/commands/fdups_command.h"

#include "cli/commands/common_run.h"
#include "engine/dups/fdups_action.h"

namespace qz {

std::string FdupsCommand::description() const {
    return "find duplicate files from source diretory \n\n"
           "e.g. fdups from ~/Documents/mdocs. \n  qz fdups ~/Documents/mdocs \n\n"
           "e.g. fdups from  ~/Documents/mdocs. pretty output. \n  qz fdups ~/Documents/mdocs --fields=ok,action,type -v";
}

// fdups reads only the global options; the runner still adds -h/--help.
void FdupsCommand::declareOptions(ArgParser&) const {}

void FdupsCommand::run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) {
    // Default steps: no target is checked, and the walker carries the global filters into
    // findDuplicates.
    CommonRun run = runCommonSteps(runner, global, command);
    findDuplicates(*run.walker);
}

}  // namespace qz
