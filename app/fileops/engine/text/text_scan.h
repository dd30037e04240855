// ASCII character classes and small scanning steps shared by the small parsers of the engine, the
// command line, the cron expressions and the desktop: trimming, ASCII case and splitting at a
// character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// `c` with A-Z made a-z; every other byte as it is.
constexpr char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The end of the run of characters of `cls` that starts at `from`.
template <typename Class>
std::size_t spanOf(std::string_view text, std::size_t from, Class cls) {
    while (from < text.size() && cls(text[from])) ++from;
    return from;
}

// The text without leading and trailing ASCII white space.
std::string_view trimAscii(std::string_view text);

// The text with A-Z made a-z; every other byte (UTF-8 sequences included) as it is.
std::string toLowerAscii(std::string_view text);

// True when the texts are equal ignoring ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The pieces of `text` between the `separator` characters, empty ones included: one piece more than
// there are separators ("" gives {""}, "a,,b" gives {"a", "", "b"}). The pieces point into `text`.
std::vector<std::string_view> splitAt(std::string_view text, char separator);

}  // namespace qz
