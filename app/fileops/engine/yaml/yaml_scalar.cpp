// Core-schema typing of YAML scalars and the quoting rule for writers.
#include "engine/yaml/yaml_scalar.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace qz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isOctal(char c) { return c >= '0' && c <= '7'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

template <typename Pred>
bool allOf(std::string_view text, Pred pred) {
    // Empty text never passes, so a lone sign ("-" or "+") stripped by withoutSign, or an exponent
    // with no digits ("1e"), is rejected by the callers that use this.
    if (text.empty()) return false;
    for (char c : text) {
        if (!pred(c)) return false;
    }
    return true;
}

// Empty text counts as null, so resolvePlainScalar types it as null and needsQuotes returns true
// before it reads any character.
bool isNull(std::string_view t) { return t.empty() || t == "~" || t == "null" || t == "Null" || t == "NULL"; }

std::string_view withoutSign(std::string_view t) {
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    return t;
}

// [-+]?[0-9]+ | 0o[0-7]+ | 0x[0-9a-fA-F]+
bool isInt(std::string_view t) {
    // The prefixed forms take no sign and need at least one digit after the prefix: "0x" alone
    // falls to the decimal test and fails on 'x', and "-0x1F" fails it too. Only a lower-case 'o'
    // or 'x' counts, so "0X1F" is a string.
    if (t.size() > 2 && t[0] == '0' && t[1] == 'o') return allOf(t.substr(2), isOctal);
    if (t.size() > 2 && t[0] == '0' && t[1] == 'x') return allOf(t.substr(2), isHex);
    // Leading zeros are accepted here, so "007" is an integer.
    return allOf(withoutSign(t), isDigit);
}

bool isInfinity(std::string_view t) {
    t = withoutSign(t);
    // A sign is allowed on infinity ("-.inf"), while isNan takes none, so "-.nan" resolves to a
    // string.
    return t == ".inf" || t == ".Inf" || t == ".INF";
}

bool isNan(std::string_view t) { return t == ".nan" || t == ".NaN" || t == ".NAN"; }

// [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?
bool isDecimalFloat(std::string_view t) {
    t = withoutSign(t);
    std::size_t i = 0;
    std::size_t intDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++intDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        std::size_t fractionDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++fractionDigits;
        // A lone "." has neither integer nor fraction digits and is rejected; "1." and ".5" pass.
        if (intDigits == 0 && fractionDigits == 0) return false;
    } else if (intDigits == 0) {
        return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        // The exponent must have digits after its optional sign: "1e5" and "2E-3" pass, "1e" and
        // "1e+" fail.
        if (!allOf(t.substr(i), isDigit)) return false;
        i = t.size();
    }
    return i == t.size();
}

// Pure digit texts such as "12" pass this test too; resolvePlainScalar checks isInt first, so they
// type as integers.
bool isFloat(std::string_view t) { return isDecimalFloat(t) || isInfinity(t) || isNan(t); }

// Characters that may not start a plain scalar (indicators, and blanks that would be trimmed).
bool badFirst(char c) {
    switch (c) {
    case '-':
    case '?':
    case ':':
    case ',':
    case '[':
    case ']':
    case '{':
    case '}':
    case '#':
    case '&':
    case '*':
    case '!':
    case '|':
    case '>':
    case '\'':
    case '"':
    case '%':
    case '@':
    case '`':
    case ' ':
    case '\t':
        return true;
    default:
        return false;
    }
}

}  // namespace

// The order of the tests decides overlapping cases: "12" is both an integer and a decimal float
// and resolves as integer, and "null" is checked before anything else.
YamlScalarType resolvePlainScalar(std::string_view text) {
    if (isNull(text)) return YamlScalarType::null;
    if (parseYamlBool(text)) return YamlScalarType::boolean;
    if (isInt(text)) return YamlScalarType::integer;
    if (isFloat(text)) return YamlScalarType::floating;
    return YamlScalarType::string;
}

YamlScalarType scalarType(const YAML::Node& node) {
    // Maps, sequences and undefined nodes all give null, the same as an explicit null.
    if (!node.IsDefined() || !node.IsScalar()) return YamlScalarType::null;
    const std::string& tag = node.Tag();
    const std::string& text = node.Scalar();
    // "!" is the non-specific tag of a non-plain scalar, so a quoted scalar stays a string
    // whatever its text, like one tagged as a string.
    if (tag == "!" || tag == "tag:yaml.org,2002:str") return YamlScalarType::string;
    if (tag == "tag:yaml.org,2002:null") return YamlScalarType::null;
    if (tag == "tag:yaml.org,2002:bool") return YamlScalarType::boolean;
    if (tag == "tag:yaml.org,2002:int") return YamlScalarType::integer;
    if (tag == "tag:yaml.org,2002:float") return YamlScalarType::floating;
    // A missing or "?" tag marks a plain scalar, which is typed from its text by the core schema.
    if (tag == "?" || tag.empty()) return resolvePlainScalar(text);
    return YamlScalarType::string;  // an application tag: keep the text as it stands
}

std::optional<bool> parseYamlBool(std::string_view t) {
    // Only these three spellings per value count; "yes", "on" or "tRUE" stay strings.
    if (t == "true" || t == "True" || t == "TRUE") return true;
    if (t == "false" || t == "False" || t == "FALSE") return false;
    return std::nullopt;
}

std::optional<std::int64_t> parseYamlInt(std::string_view t) {
    if (!isInt(t)) return std::nullopt;
    int base = 10;
    std::string_view digits = t;
    bool negative = false;
    // isInt has already rejected empty text, so reading t[0] and t[1] here is in range. The
    // prefixed forms never carry a sign.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'o' || t[1] == 'x')) {
        base = t[1] == 'o' ? 8 : 16;
        digits = t.substr(2);
    } else if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        digits = t.substr(1);
    }
    std::uint64_t magnitude = 0;
    // Parsing into an unsigned 64-bit magnitude lets from_chars report overflow as an error, so
    // "99999999999999999999" gives none.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        // The negative range reaches one past the positive maximum: "-9223372036854775808" has
        // magnitude limit + 1 and maps to the minimum directly, because negating it as a signed
        // value would overflow; "9223372036854775808" gives none.
        if (magnitude > limit + 1) return std::nullopt;
        return magnitude == limit + 1 ? std::numeric_limits<std::int64_t>::min()
                                      : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > limit) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseYamlFloat(std::string_view t) {
    if (isNan(t)) return std::numeric_limits<double>::quiet_NaN();
    if (isInfinity(t)) {
        return t[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // Integer texts become doubles through the integer parser, so "0x10" gives 16.0. A decimal
    // integer too large for 64 bits fails there and is read by strtod below instead
    // ("99999999999999999999" gives 1e20), but an oversized hex or octal text gives none.
    if (auto whole = parseYamlInt(t)) return static_cast<double>(*whole);
    if (!isDecimalFloat(t)) return std::nullopt;
    // strtod reads every form the core schema allows ("1.", ".5", "+1e3"); the text is checked above.
    const std::string copy(t);
    return std::strtod(copy.c_str(), nullptr);
}

bool needsQuotes(std::string_view text) {
    // Any text that would resolve to another type must be quoted. This also covers empty text,
    // which resolves to null, before front() and back() are used.
    if (resolvePlainScalar(text) != YamlScalarType::string) return true;
    if (badFirst(text.front())) return true;
    const char last = text.back();
    // Trailing blanks would be trimmed on reading, and a trailing ':' could read as a mapping key.
    if (last == ' ' || last == '\t' || last == ':') return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return true;  // line breaks, tabs and other control characters
        // ": " or ":<tab>" inside the text would start a mapping value, so "a: b" needs quotes
        // while "a:b" does not.
        if (c == ':' && i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) return true;
        // A '#' after a blank starts a comment; "a#b" stays plain, "a #b" needs quotes.
        if (c == '#' && i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t')) return true;
    }
    return false;
}

}  // namespace qz
