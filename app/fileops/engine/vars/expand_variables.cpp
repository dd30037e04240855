// Variable expansion.
#include "engine/vars/expand_variables.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/text/text_scan.h"
#include "engine/vars/time_ago.h"
#include "engine/vars/variable_pattern.h"

namespace qz {

namespace {

// Zero-pads to at least four year digits and two each for month and day, so 5 March 2024 gives
// "20240305".
std::string compactDate(const LocalDateTime& local) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.year, local.month, local.day);
    return text;
}

// Appends HHmmss to the compact date, so 2024-03-05 09:07:02 gives "20240305090702".
std::string compactDateTime(const LocalDateTime& local) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", local.hour, local.minute, local.second);
    return compactDate(local) + text;
}

// The value of an AGODATE / AGODATETIME name ("AGODATE7days"), "" when its unit cannot be read;
// none for a name of another form.
std::optional<std::string> agoDateValue(std::string_view name, DateTime clock) {
    constexpr std::string_view kDateTime = "agodatetime";
    constexpr std::string_view kDate = "agodate";
    bool withTime = false;
    std::size_t at = 0;
    // Both prefixes match in any letter case but only when a digit follows at once, so
    // "AgoDate7days" qualifies and "AGODATEX" gives none.
    if (name.size() > kDateTime.size() && equalsIgnoringCase(name.substr(0, kDateTime.size()), kDateTime) &&
        isAsciiDigit(name[kDateTime.size()])) {
        withTime = true;
        at = kDateTime.size();
    } else if (name.size() > kDate.size() && equalsIgnoringCase(name.substr(0, kDate.size()), kDate) &&
               isAsciiDigit(name[kDate.size()])) {
        at = kDate.size();
    } else {
        return std::nullopt;
    }
    // The number is the run of digits, giving back its last digit when nothing follows it: the
    // unit must hold at least one character.
    std::size_t digitsEnd = spanOf(name, at, isAsciiDigit);
    // When the digits run to the end, the last one becomes the unit: "AGODATE17" reads as number
    // "1" with unit "7", while "AGODATE7" has no digit to spare and gives none.
    if (digitsEnd == name.size()) {
        if (digitsEnd - at < 2) return std::nullopt;
        --digitsEnd;
    }
    const std::string number(name.substr(at, digitsEnd - at));
    const std::string unit(name.substr(digitsEnd));
    // "AGODATE7days" becomes parseTimeAgo("7 days").
    const std::optional<TimeAgo> ago = parseTimeAgo(number + " " + unit);
    // The empty string still marks the name as one of the AGODATE forms, unlike none, so the
    // caller can tell an unusable unit from an unrelated name.
    if (!ago || ago->unit == TimeUnit::unknown) return std::string();
    const std::optional<DateTime> time = tryTimeAgoToDateTime(*ago, clock);
    if (!time) return std::string();
    const LocalDateTime local = toLocal(*time);
    return withTime ? compactDateTime(local) : compactDate(local);
}

// The pointer aims into the map and is valid only while that map lives unchanged; nullptr means
// the name is absent.
const std::string* lookUp(const VariableMap& variables, std::string_view name) {
    const auto found = variables.find(std::string(name));
    return found == variables.end() ? nullptr : &found->second;
}

// The computed variables that `text` asks for, in front of the caller's.
VariableMap computedVariables(std::string_view text, DateTime clock) {
    VariableMap computed;
    // The substring tests are case-sensitive, so only texts holding the upper-case spelling get
    // these values; "CURDATE" also covers "CURDATETIME", which contains it.
    if (text.find("CURDATE") != std::string_view::npos) {
        const LocalDateTime local = toLocal(clock);
        computed["CURDATE"] = compactDate(local);
        computed["CURDATETIME"] = compactDateTime(local);
    }
    if (text.find("CURDIR") != std::string_view::npos) {
        std::error_code error;
        const std::filesystem::path cwd = std::filesystem::current_path(error);
        // When the working directory cannot be read, CURDIR is left out and falls through to the
        // caller's variables, or stays as written.
        if (!error) computed["CURDIR"] = cwd.string();
    }
    if (text.find("AGODATE") != std::string_view::npos) {
        for (auto ref = findVariableReference(text); ref;
             ref = findVariableReference(text, ref->position + ref->written.size())) {
            if (std::optional<std::string> value = agoDateValue(ref->name, clock)) {
                // An AGODATE name whose unit cannot be read expands to its own bare name, so
                // "${AGODATE7xyz}" becomes "AGODATE7xyz" rather than staying as written.
                computed[std::string(ref->name)] = value->empty() ? std::string(ref->name) : std::move(*value);
            }
        }
    }
    return computed;
}

// Written text is merged into a preceding written piece and dropped when empty; a one-word piece
// always stands alone, even when empty, so shellText still quotes it as ''.
void appendPiece(std::vector<ExpandedPiece>& pieces, std::string_view text, bool oneWord) {
    if (text.empty() && !oneWord) return;
    if (!oneWord && !pieces.empty() && !pieces.back().oneWord) {
        pieces.back().text += text;
    } else {
        pieces.push_back({std::string(text), oneWord});
    }
}

}  // namespace

std::vector<ExpandedPiece> expandVariablePieces(std::string_view text, const VariableMap& variables,
                                                const std::set<std::string, std::less<>>& asWritten, DateTime clock) {
    // Computed values are looked up first, so they win over a caller's variable with the same
    // name.
    const VariableMap computed = computedVariables(text, clock);
    std::vector<ExpandedPiece> pieces;
    std::size_t copied = 0;
    for (auto ref = findVariableReference(text); ref;
         ref = findVariableReference(text, ref->position + ref->written.size())) {
        const std::string* value = lookUp(computed, ref->name);
        const bool isComputed = value != nullptr;
        if (value == nullptr) value = lookUp(variables, ref->name);
        // `copied` is not advanced here, so an unknown reference is copied verbatim with the next
        // stretch of written text.
        if (value == nullptr) continue;
        appendPiece(pieces, text.substr(copied, ref->position - copied), false);
        appendPiece(pieces, *value, isComputed || !asWritten.contains(ref->name));
        copied = ref->position + ref->written.size();
    }
    // The text after the last replaced reference, or the whole text when nothing was replaced.
    appendPiece(pieces, text.substr(copied), false);
    return pieces;
}

// The clock is read once, so CURDATE, CURDATETIME and every AGODATE value in one call share the
// same instant.
std::string expandVariables(std::string_view text, const VariableMap& variables) {
    return expandVariables(text, variables, now());
}

std::string expandVariables(std::string_view text, const VariableMap& variables, DateTime clock) {
    // No name is treated as written, but plainText joins the pieces regardless of oneWord.
    return plainText(expandVariablePieces(text, variables, {}, clock));
}

std::string plainText(const std::vector<ExpandedPiece>& pieces) {
    std::string text;
    for (const ExpandedPiece& piece : pieces) text += piece.text;
    return text;
}

std::set<std::string, std::less<>> namesOf(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::set<std::string, std::less<>> names;
    for (const auto& pair : pairs) names.insert(pair.first);
    return names;
}

// For example, it's becomes 'it'\''s', and an empty word becomes ''.
std::string shellQuoted(std::string_view word) {
    // Inside single quotes nothing is special but the quote itself, written as '\''.
    std::string text = "'";
    for (const char c : word) {
        if (c == '\'') {
            text += "'\\''";
        } else {
            text += c;
        }
    }
    return text + '\'';
}

std::string shellText(const std::vector<ExpandedPiece>& pieces) {
    std::string text;
    // Written pieces pass through unquoted, so shell syntax in the user's own text keeps its
    // meaning.
    for (const ExpandedPiece& piece : pieces) text += piece.oneWord ? shellQuoted(piece.text) : piece.text;
    return text;
}

}  // namespace qz
