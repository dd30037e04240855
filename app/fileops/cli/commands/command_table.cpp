// The command table: one line per command, in the runner's order.
#include "cli/commands/command_table.h"

#include "cli/commands/archive_command.h"
#include "cli/commands/clean_command.h"
#include "cli/commands/execute_command.h"
#include "cli/commands/fdups_command.h"
#include "cli/commands/list_command.h"
#include "cli/commands/mirror_command.h"
#include "cli/commands/rmdir_command.h"
#include "cli/commands/search_command.h"
#include "cli/commands/shell_command.h"
#include "cli/commands/unarchive_command.h"
#include "cli/commands/wipe_command.h"

namespace qz {

// Each call builds fresh command objects and hands their ownership to the caller; buildToolRunner
// moves them one by one into its runner. The push order is the listing order, so a new command is
// added at its place in this list.
std::vector<std::unique_ptr<Command>> makeCommandTable() {
    std::vector<std::unique_ptr<Command>> table;
    table.push_back(std::make_unique<ListCommand>());
    table.push_back(std::make_unique<SearchCommand>());
    table.push_back(std::make_unique<MirrorCommand>());
    table.push_back(std::make_unique<CleanCommand>());
    table.push_back(std::make_unique<WipeCommand>());
    table.push_back(std::make_unique<RmdirCommand>());
    table.push_back(std::make_unique<FdupsCommand>());
    table.push_back(std::make_unique<ArchiveCommand>());
    table.push_back(std::make_unique<UnarchiveCommand>());
    table.push_back(std::make_unique<ExecuteCommand>());
    table.push_back(std::make_unique<ShellCommand>());
    return table;
}

}  // namespace qz
