// qz clean: deletes the files of a source that pass the filters.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class CleanCommand : public Command {
public:
    std::string name() const override { return "clean"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> [arguments]"; }
    // clean has no options of its own.
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
