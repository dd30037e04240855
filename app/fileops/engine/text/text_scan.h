// ASCII character classes and small scanning steps shared by the small parsers of the engine, the
// command blocks and the cron expressions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The end of the run of characters of `cls` that starts at `from`.
template <typename Class>
std::size_t spanOf(std::string_view text, std::size_t from, Class cls) {
    while (from < text.size() && cls(text[from])) ++from;
    return from;
}

// The text without leading and trailing ASCII white space.
std::string_view trimAscii(std::string_view text);

std::string toLowerAscii(std::string_view text);

// True when the texts are equal ignoring ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace qz
