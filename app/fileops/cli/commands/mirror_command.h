// qz mirror: copies the files of a source into a target directory, skipping those already there.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class MirrorCommand : public Command {
public:
    std::string name() const override { return "mirror"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> <target> [arguments]"; }
    // --target=<directory>, --[no-]relative (on) and --tail (0).
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
