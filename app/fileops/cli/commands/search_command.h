// qz search: looks for a regular expression in the text files of a source and, with --replace,
// rewrites the files in which it matched.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class SearchCommand : public Command {
public:
    std::string name() const override { return "search"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> --regexp=<pattern> [arguments]"; }
    // --regexp, --extmime, --[no-]linebyline, --esc, --rei, --reu, --res, --rem and --replace.
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
