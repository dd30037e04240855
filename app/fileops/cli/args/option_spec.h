// The declaration of one command-line option: its kind, names, help, value name, defaults and
// allowed values. Declared fluently:
//   OptionSpec::option("time_type").valueName("modified").help("file time type")
//       .allowed({"changed", "modified"}, {{"changed", "ctime - change time"}}).defaultsTo("modified")
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qz {

enum class OptionKind {
    flag,         // --name (and --no-name when negatable); no value
    option,       // --name=value or --name value; the last one given holds
    multiOption,  // like option, repeatable, each value split at ","; the values collect in order
};

class OptionSpec {
public:
    using AllowedHelp = std::vector<std::pair<std::string, std::string>>;

    static OptionSpec flag(std::string name) { return OptionSpec(std::move(name), OptionKind::flag); }
    static OptionSpec option(std::string name) { return OptionSpec(std::move(name), OptionKind::option); }
    static OptionSpec multiOption(std::string name) { return OptionSpec(std::move(name), OptionKind::multiOption); }

    // One character: "v" for -v.
    OptionSpec& abbreviation(std::string abbreviation);
    OptionSpec& help(std::string help);
    // Shown in the usage as --name=<valueName>.
    OptionSpec& valueName(std::string valueName);
    // Flags only: --no-name turns the flag off.
    OptionSpec& negatable(bool negatable = true);
    // Flags only: the flag is on unless negated.
    OptionSpec& defaultOn(bool on = true);
    // Options: the value when none is given. Multi-options: the values when none are given.
    OptionSpec& defaultsTo(std::string value);
    OptionSpec& defaultsTo(std::vector<std::string> values);
    // The only values the parser accepts, with explanations for the usage (values may lack one).
    OptionSpec& allowed(std::vector<std::string> values, AllowedHelp help = {});

    const std::string& name() const { return m_name; }
    OptionKind kind() const { return m_kind; }
    const std::string& abbreviation() const { return m_abbreviation; }
    const std::string& help() const { return m_help; }
    const std::string& valueName() const { return m_valueName; }
    bool negatable() const { return m_negatable; }
    bool defaultOn() const { return m_defaultOn; }
    const std::optional<std::string>& defaultValue() const { return m_defaultValue; }
    const std::vector<std::string>& defaultValues() const { return m_defaultValues; }
    const std::vector<std::string>& allowed() const { return m_allowed; }
    const AllowedHelp& allowedHelp() const { return m_allowedHelp; }

private:
    OptionSpec(std::string name, OptionKind kind) : m_name(std::move(name)), m_kind(kind) {}

    std::string m_name;
    OptionKind m_kind;
    std::string m_abbreviation;
    std::string m_help;
    std::string m_valueName;
    bool m_negatable = false;
    bool m_defaultOn = false;
    std::optional<std::string> m_defaultValue;
    std::vector<std::string> m_defaultValues;
    std::vector<std::string> m_allowed;
    AllowedHelp m_allowedHelp;
};

}  // namespace qz
