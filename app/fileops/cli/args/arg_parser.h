// The qz argument parser. Grammar:
//   --name=value, --name value    an option's value (for a multi-option, split at ",")
//   --flag, --no-flag             a flag; "--no-" only for negatable flags
//   -v, -vh                       abbreviations, alone or grouped
//   --                            everything after it is positional
// A parser with commands takes the first positional argument as the command's name; the rest of
// the line is read with the command's parser, whose options come first, then the global ones, so
// global options may stand anywhere (before or after the command and its positional arguments).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args/arg_results.h"
#include "cli/args/option_spec.h"

namespace qz {

class ArgParser {
public:
    // Declares an option; names and abbreviations must be unique within the parser.
    void add(OptionSpec spec);
    // Declares a command with its own parser; returns that parser.
    ArgParser& addCommand(const std::string& name);

    const std::vector<OptionSpec>& options() const { return m_options; }
    // The declared commands' names, in declaration order.
    const std::vector<std::string>& commandNames() const { return m_commandNames; }
    // The parser of a declared command, or null.
    const ArgParser* commandParser(std::string_view name) const;

    // Parses a whole command line. Throws UsageError for an unknown command or option, a missing
    // value, a value outside the allowed list, a value given to a flag, or a negated flag that is
    // not negatable.
    ArgResults parse(const std::vector<std::string>& args) const;

private:
    const OptionSpec* findByName(std::string_view name) const;
    const OptionSpec* findByAbbreviation(char abbreviation) const;
    void fillSlots(ArgResults& results) const;

    std::vector<OptionSpec> m_options;
    std::vector<std::string> m_commandNames;
    std::map<std::string, std::unique_ptr<ArgParser>, std::less<>> m_commands;
};

}  // namespace qz
