// Sizes with units.
#include "engine/vars/size_unit.h"

#include <charconv>
#include <cstdlib>

#include "engine/text/text_scan.h"

namespace qz {

namespace {

// ASCII-only upper-casing, unaffected by the locale.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isUnitLetter(char c) {
    const char upper = upperAscii(c);
    return upper == 'K' || upper == 'M' || upper == 'G' || upper == 'T' || upper == 'B' || upper == 'P';
}

// Binary multiples: "K" is 2^10 and "P" is 2^50; "B" and any other letter give shift 0, so a
// factor of 1.
int unitShift(char unit) {
    switch (unit) {
    case 'K':
        return 10;
    case 'M':
        return 20;
    case 'G':
        return 30;
    case 'T':
        return 40;
    case 'P':
        return 50;
    default:
        return 0;
    }
}

}  // namespace

std::optional<SizeWithUnit> splitSizeWithUnit(std::string_view text) {
    std::string cleaned(text);
    // Only the first "i" is dropped, so "10KiB" reads as "10KB", while a second "i" is left in and
    // makes the text fail.
    if (const std::size_t i = cleaned.find('i'); i != std::string::npos) cleaned.erase(i, 1);
    const std::string_view rest = trimAscii(cleaned);

    std::size_t at = spanOf(rest, 0, isAsciiDigit);
    if (at == 0) return std::nullopt;
    if (at < rest.size() && rest[at] == '.') {
        const std::size_t fractionEnd = spanOf(rest, at + 1, isAsciiDigit);
        if (fractionEnd == at + 1) return std::nullopt;
        at = fractionEnd;
    }
    // Without a unit letter the unit stays 'B'.
    SizeWithUnit result{std::string(rest.substr(0, at)), 'B'};
    at = spanOf(rest, at, isAsciiSpace);
    // An optional unit letter, then an optional "B": "10", "10K", "10KB", "10B", "10BB".
    if (at < rest.size() && isUnitLetter(rest[at])) result.unit = upperAscii(rest[at++]);
    if (at < rest.size() && upperAscii(rest[at]) == 'B') ++at;
    if (at != rest.size()) return std::nullopt;
    return result;
}

std::optional<std::uint64_t> parseSizeWithUnit(std::string_view text) {
    const std::optional<SizeWithUnit> split = splitSizeWithUnit(text);
    if (!split) return std::nullopt;
    // "1.5K" gives 1.5 * 1024 = 1536 bytes.
    const double number = std::strtod(split->number.c_str(), nullptr);
    const double bytes = number * static_cast<double>(std::uint64_t{1} << unitShift(split->unit));
    // Sizes are compared as signed 64-bit numbers elsewhere; larger ones cannot be honoured.
    if (!(bytes < 9.223372036854775808e18)) return std::nullopt;
    return static_cast<std::uint64_t>(bytes);
}

}  // namespace qz
