// The variable-reference scanner.
#include "engine/vars/variable_pattern.h"

namespace qz {

namespace {

// Name characters are ASCII only, so any byte of a multi-byte character ends a name.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Returns the index one past the last name character from `from`, which equals `from` when there
// is none.
std::size_t wordEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && isWordChar(text[from])) ++from;
    return from;
}

// The reference starting exactly at `at`, if any.
std::optional<VariableReference> referenceAt(std::string_view text, std::size_t at) {
    // Both views point into `text`, so a returned reference is valid only as long as the caller's
    // text.
    const auto make = [&](std::size_t nameStart, std::size_t nameEnd, std::size_t end) {
        return VariableReference{at, text.substr(at, end - at), text.substr(nameStart, nameEnd - nameStart)};
    };
    if (text[at] == '$') {
        // The ${ form needs a non-empty name followed at once by }. Otherwise the code falls
        // through to $NAME, which finds nothing for "${x" because { is not a name character.
        if (at + 1 < text.size() && text[at + 1] == '{') {
            const std::size_t end = wordEnd(text, at + 2);
            if (end > at + 2 && end < text.size() && text[end] == '}') return make(at + 2, end, end + 1);
        }
        const std::size_t end = wordEnd(text, at + 1);
        if (end > at + 1) return make(at + 1, end, end);
    } else if (text[at] == '%') {
        const std::size_t end = wordEnd(text, at + 1);
        // %NAME% needs the closing % directly after the name, so "%PATH" with no closing sign
        // gives none.
        if (end > at + 1 && end < text.size() && text[end] == '%') return make(at + 1, end, end + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<VariableReference> findVariableReference(std::string_view text, std::size_t from) {
    // Tries each $ or % in turn. A sign that starts no reference is passed over, and the next one
    // is tried from the following position.
    for (std::size_t at = text.find_first_of("$%", from); at != std::string_view::npos;
         at = text.find_first_of("$%", at + 1)) {
        if (auto reference = referenceAt(text, at)) return reference;
    }
    return std::nullopt;
}

bool hasVariableReference(std::string_view text) { return findVariableReference(text).has_value(); }

}  // namespace qz
