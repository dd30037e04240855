// The words of a qz command line, as the in-process runs and the command blocks split them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz {

// Splits a line into words at blanks outside single or double quotes; the quotes are dropped, a
// backslash is kept as it stands and escapes nothing, and empty words are skipped.
std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace qz
