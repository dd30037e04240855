// qz shell: runs the script blocks of a configuration, each line as a child process.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class ShellCommand : public Command {
public:
    std::string name() const override { return "shell"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> --config=<file> [arguments]"; }
    // blocks (default "scripts"), delay, via_shell, expand_path and exit_on_nonzore.
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
