// Quoting of option values in qz command lines.
#include "work/command_text/quoted_value.h"

namespace qv {

std::string quotedValue(std::string_view value)
{
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"')
            quoted += "\"'\"'\"";
        else
            quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string bareValue(std::string_view value)
{
    if (value.find_first_of(" \"'") == std::string_view::npos)
        return std::string(value);
    return quotedValue(value);
}

}  // namespace qv
