// The words of a qz command line, as the in-process runs and the command blocks split them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/vars/expand_variables.h"

namespace qz {

// Splits a line into words at blanks outside single or double quotes; the quotes are dropped, a
// backslash is kept as it stands and escapes nothing, and empty words are skipped.
std::vector<std::string> splitCommandLine(std::string_view line);

// The same for an expanded line: the written pieces are split as above, and a one-word piece
// (a value from the file system or the environment) is taken into its word as it is, blanks and
// quotes included, so that it never splits into further words or options.
std::vector<std::string> splitCommandLine(const std::vector<ExpandedPiece>& pieces);

}  // namespace qz
