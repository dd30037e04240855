// Hiding archive passwords in logged command lines.
#include "work/scheduler/password_masking_logger.h"

namespace qv {

namespace {

// A value hidden before: the mask, alone or followed by a blank, or by the ", " or "]" of a list of
// lines.
bool isMasked(std::string_view value)
{
    if (!value.starts_with("*****"))
        return false;
    // Five is the mask's length, so `after` is what follows the mask. A text that was masked once
    // therefore comes out unchanged when it is masked again.
    const std::string_view after = value.substr(5);
    return after.empty() || after.front() == ' ' || after.front() == '\n' || after.front() == ']' ||
           after.starts_with(", ");
}

}  // namespace

std::string maskPasswords(std::string_view text)
{
    constexpr std::string_view kOption = "--password=";
    constexpr std::string_view kMask = "*****";
    std::string masked;
    std::size_t from = 0;
    // `from` is the end of the text already copied, and each match appends the text up to the
    // value and then the mask. Example: in "a --password=x\"y z\" b", the quotes keep " z" in the
    // value, the blank after the closing quote ends it, and the result is "a --password=***** b".
    for (std::size_t at = text.find(kOption); at != std::string_view::npos; at = text.find(kOption, from)) {
        const std::size_t valueStart = at + kOption.size();
        // A value that is already the mask is copied together with its mask, and the search goes
        // on after it.
        if (isMasked(text.substr(valueStart))) {
            masked.append(text.substr(from, valueStart + kMask.size() - from));
            from = valueStart + kMask.size();
            continue;
        }
        std::size_t end = valueStart;
        char quote = 0;
        // A quote opens a run that only the same quote closes. Blanks inside that run do not end
        // the value, but a line break always does.
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (c == '\n' || c == '\r')
                break;
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ' ') {
                break;
            }
        }
        masked.append(text.substr(from, valueStart - from)).append(kMask);
        from = end;
    }
    // This appends the tail after the last option, or the whole text when no option was found.
    masked.append(text.substr(from));
    return masked;
}

}  // namespace qv
