// The result of parsing a command line: the value of every option of one parser (the parsed one,
// else its default), the positional arguments, and the results of the command that was named.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args/option_spec.h"

namespace qz {

class ArgResults {
public:
    // The command these results belong to; "" for the global results.
    const std::string& name() const { return m_name; }

    // True when the parser declares an option of that name.
    bool has(std::string_view name) const;
    // True when the option was given on the command line (not only defaulted).
    bool wasParsed(std::string_view name) const;

    // The flag's value. Throws std::invalid_argument for a name the parser does not declare as a flag.
    bool flag(std::string_view name) const;
    // An option's last value, or its default, or none. Throws for an undeclared name or a flag.
    std::optional<std::string> value(std::string_view name) const;
    // A multi-option's values, or its defaults. Throws for an undeclared name or a flag.
    std::vector<std::string> values(std::string_view name) const;

    // Arguments that are not options, in order.
    const std::vector<std::string>& rest() const { return m_rest; }

    // The named command's results, or null when no command was named.
    const ArgResults* command() const { return m_command.get(); }

private:
    friend class ArgParser;

    struct Slot {
        OptionSpec spec = OptionSpec::flag({});
        bool parsed = false;
        bool on = false;                  // flags
        std::vector<std::string> values;  // options and multi-options, as given
    };
    const Slot& slot(std::string_view name) const;

    std::string m_name;
    std::map<std::string, Slot, std::less<>> m_slots;
    std::vector<std::string> m_rest;
    std::unique_ptr<ArgResults> m_command;
};

}  // namespace qz
