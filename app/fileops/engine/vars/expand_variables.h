// Expansion of variable references (${NAME}, $NAME, %NAME%) in paths, patterns and command lines,
// with the date variables computed when the text asks for them: CURDATE (yyyyMMdd), CURDATETIME
// (yyyyMMddHHmmss), CURDIR (the working directory) and AGODATE<n><unit> / AGODATETIME<n><unit>
// (the date or date-time n units ago, "${AGODATE7days}").
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/results/date_time.h"
#include "engine/platform/environment.h"

namespace qz {

// Replaces each reference whose name `variables` (plus the computed date variables) holds by its
// value; other references stay as written. The clock is read once per call.
std::string expandVariables(std::string_view text, const VariableMap& variables);

// As above with `clock` as the current time.
std::string expandVariables(std::string_view text, const VariableMap& variables, DateTime clock);

// A piece of an expanded text: text as written (the text itself, or the value of a variable that
// expands as written), or the value of a variable that must stay one word.
struct ExpandedPiece {
    std::string text;
    bool oneWord = false;
};

// The expansion of `text` in pieces. The values of the names in `asWritten` become part of the
// written text, as the user's own script; every other value (the computed variables, the
// working directory, the environment's) is a piece of its own that stays one word. Adjacent
// written pieces are joined.
std::vector<ExpandedPiece> expandVariablePieces(std::string_view text, const VariableMap& variables,
                                                const std::set<std::string, std::less<>>& asWritten, DateTime clock);

// The names of name-value pairs (the defines of a run), for expandVariablePieces.
std::set<std::string, std::less<>> namesOf(const std::vector<std::pair<std::string, std::string>>& pairs);

// The text of expanded pieces, joined as they are.
std::string plainText(const std::vector<ExpandedPiece>& pieces);

// `word` in single quotes for the POSIX shell, which then reads it as one word of plain text.
std::string shellQuoted(std::string_view word);

// The text of expanded pieces with every one-word piece quoted for the POSIX shell.
std::string shellText(const std::vector<ExpandedPiece>& pieces);

}  // namespace qz
