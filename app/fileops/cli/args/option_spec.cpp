// Fluent setters of option declarations.
#include "cli/args/option_spec.h"

namespace qz {

// Each setter returns *this so declarations chain; ArgParser::add takes the finished spec by
// value, copying it.
OptionSpec& OptionSpec::abbreviation(std::string abbreviation) {
    m_abbreviation = std::move(abbreviation);
    return *this;
}

OptionSpec& OptionSpec::help(std::string help) {
    m_help = std::move(help);
    return *this;
}

OptionSpec& OptionSpec::valueName(std::string valueName) {
    m_valueName = std::move(valueName);
    return *this;
}

// Nothing here checks the kind; only flags read negatable and defaultOn.
OptionSpec& OptionSpec::negatable(bool negatable) {
    m_negatable = negatable;
    return *this;
}

OptionSpec& OptionSpec::defaultOn(bool on) {
    m_defaultOn = on;
    return *this;
}

// Plain options read this single default and multi-options the list below; the kind decides which
// one is used.
OptionSpec& OptionSpec::defaultsTo(std::string value) {
    m_defaultValue = std::move(value);
    return *this;
}

OptionSpec& OptionSpec::defaultsTo(std::vector<std::string> values) {
    m_defaultValues = std::move(values);
    return *this;
}

// Replaces both lists; help entries may cover only some of the allowed values.
OptionSpec& OptionSpec::allowed(std::vector<std::string> values, AllowedHelp help) {
    m_allowed = std::move(values);
    m_allowedHelp = std::move(help);
    return *this;
}

}  // namespace qz
