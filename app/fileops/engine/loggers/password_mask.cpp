// Hiding archive passwords in shown and logged texts.
#include "engine/loggers/password_mask.h"

namespace qz {

namespace {

constexpr std::string_view kOption = "--password=";
constexpr std::string_view kKey = "password:";

// A value hidden before: the mask, alone or followed by a blank, or by the ", " or "]" of a list of
// lines.
bool isMasked(std::string_view value) {
    if (!value.starts_with(kPasswordMask)) return false;
    const std::string_view after = value.substr(kPasswordMask.size());
    return after.empty() || after.front() == ' ' || after.front() == '\n' || after.front() == ']' ||
           after.starts_with(", ");
}

// The end of an option's value that starts at `start`.
std::size_t optionValueEnd(std::string_view text, std::size_t start) {
    char quote = 0;
    std::size_t end = start;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '\n' || c == '\r') break;
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ' ') {
            break;
        }
    }
    return end;
}

std::string maskOptions(std::string_view text) {
    std::string masked;
    std::size_t from = 0;
    for (std::size_t at = text.find(kOption); at != std::string_view::npos; at = text.find(kOption, from)) {
        const std::size_t valueStart = at + kOption.size();
        if (isMasked(text.substr(valueStart))) {
            masked.append(text.substr(from, valueStart + kPasswordMask.size() - from));
            from = valueStart + kPasswordMask.size();
            continue;
        }
        masked.append(text.substr(from, valueStart - from)).append(kPasswordMask);
        from = optionValueEnd(text, valueStart);
    }
    masked.append(text.substr(from));
    return masked;
}

// A YAML line "<indent>password: <value>" with its value masked; other lines unchanged.
void appendMaskedKeyLine(std::string& out, std::string_view line) {
    const std::size_t key = line.find_first_not_of(' ');
    if (key == std::string_view::npos || line.substr(key, kKey.size()) != kKey) {
        out.append(line);
        return;
    }
    const std::size_t valueStart = line.find_first_not_of(' ', key + kKey.size());
    const std::string_view value = valueStart == std::string_view::npos ? std::string_view() : line.substr(valueStart);
    // No value, or an empty quoted one: nothing to hide, and a mask would suggest a password.
    if (value.empty() || value == "\"\"" || value == "''" || value.front() == '#') {
        out.append(line);
        return;
    }
    out.append(line.substr(0, valueStart)).append(kPasswordMask);
}

}  // namespace

std::string maskPasswords(std::string_view text) {
    const std::string options = maskOptions(text);
    if (options.find(kKey) == std::string::npos) return options;
    std::string masked;
    masked.reserve(options.size());
    std::string_view rest = options;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const bool carriage = !line.empty() && line.back() == '\r';
        appendMaskedKeyLine(masked, carriage ? line.substr(0, line.size() - 1) : line);
        if (carriage) masked.push_back('\r');
        if (end == std::string_view::npos) break;
        masked.push_back('\n');
        rest.remove_prefix(end + 1);
    }
    return masked;
}

}  // namespace qz
