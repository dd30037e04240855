// qz unarchive: unpacks the tar archives of a source into a target directory.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class UnarchiveCommand : public Command {
public:
    std::string name() const override { return "unarchive"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> <target> [arguments]"; }
    // --target, --relative (on, negatable) and --tail.
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
