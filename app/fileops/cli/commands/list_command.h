// qz list: one result line per entry of a source that matches (or, with --no-matched, that the
// filters reject, with the reason).
#pragma once

#include "cli/commands/command.h"

namespace qz {

class ListCommand : public Command {
public:
    std::string name() const override { return "list"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> [arguments]"; }
    // --[no-]matched (on) and --type=<file> (file, directory, link, notFound).
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
