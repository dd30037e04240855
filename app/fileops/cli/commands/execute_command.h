// qz execute: runs the command blocks of a configuration, each line through a fresh runner.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class ExecuteCommand : public Command {
public:
    std::string name() const override { return "execute"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> --config=<file> --blocks=<name,...> [arguments]"; }
    // blocks (default "commands") and delay (default "1").
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
