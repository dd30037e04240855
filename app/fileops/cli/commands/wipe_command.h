// qz wipe: overwrites the files of a source once per security level, then deletes them.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class WipeCommand : public Command {
public:
    std::string name() const override { return "wipe"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> [arguments]"; }
    // --levels: a multi-option of low, medium and high, default medium.
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
