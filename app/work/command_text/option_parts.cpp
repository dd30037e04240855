// Pieces of qz command lines.
#include "work/command_text/option_parts.h"

#include "work/command_text/quoted_value.h"

namespace qv {

// Empty texts still get their separators: {"a","",""} with " " gives "a  ", and {"","b"} gives "
// b". An empty vector gives "".
std::string joinedTexts(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += texts[i];
    }
    return joined;
}

// Pairs with an empty value are skipped entirely, prefix included, so callers can pass every bound
// unconditionally.
std::string optionalOptions(std::initializer_list<std::pair<std::string_view, std::string_view>> options)
{
    std::string text;
    for (const auto& [prefix, value] : options) {
        if (!value.empty())
            text.append(prefix).append(bareValue(value));
    }
    return text;
}

std::string filterOptions(const qz::ConfigRecord& record)
{
    // The pattern is always written, even when empty; in that case quotedValue yields "". The
    // excludes are joined first and left out when none are set.
    std::string options = "--pattern=" + quotedValue(record.pattern);
    const std::string excludes = joinedTexts(record.excludes, ",");
    if (!excludes.empty())
        options += " --excludes=" + quotedValue(excludes);
    // The size bounds come before the time bounds here, the reverse of the preview's order.
    return options + optionalOptions({{" --size_ge=", record.sizeGe},
                                      {" --size_le=", record.sizeLe},
                                      {" --time_ge=", record.timeGe},
                                      {" --time_le=", record.timeLe}});
}

}  // namespace qv
