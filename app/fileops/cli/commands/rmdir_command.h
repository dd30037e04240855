// qz rmdir: removes the directories of a source, deepest first, when empty or (--force) with all
// they hold.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class RmdirCommand : public Command {
public:
    std::string name() const override { return "rmdir"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> [arguments]"; }
    // --force and --keeptop, both flags that are off and cannot be negated.
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
