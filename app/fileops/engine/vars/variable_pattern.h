// Finds variable references in a text: ${NAME}, $NAME and %NAME%, NAME being one or more ASCII
// letters, digits or underscores ($NAME takes the longest such run). At one position the forms
// are tried in that order; the first position that holds one gives the match. A text that still
// holds a reference after expansion names a variable that is not defined.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qz {

struct VariableReference {
    std::size_t position = 0;  // where the reference starts in the text
    std::string_view written;  // the reference as written ("${HOME}")
    std::string_view name;     // its name ("HOME")
};

// The first reference that starts at or after `from`; none when there is none.
std::optional<VariableReference> findVariableReference(std::string_view text, std::size_t from = 0);

// True when the text holds a variable reference anywhere.
bool hasVariableReference(std::string_view text);

}  // namespace qz
