// qz fdups: the groups of files of a source that hold the same bytes.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class FdupsCommand : public Command {
public:
    std::string name() const override { return "fdups"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> [arguments]"; }
    // fdups has no options of its own.
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
