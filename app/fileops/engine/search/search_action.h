// The search action: looks for a regular expression in the text files among a walker's
// accepted files and, with a replacement, rewrites each file in which it matched.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/regex/ecma_pattern.h"
#include "engine/search/text_mime_resolver.h"
#include "engine/walker/file_walker.h"

namespace qz {

struct SearchOptions {
    std::string regexp;      // ECMAScript syntax
    bool lineByLine = true;  // match each line; false: the whole text of a file at once
    RegExpFlags flags;       // rei, rem, res, reu
    std::string replace;     // "" searches only; otherwise each match becomes this text, literally
    // Extension and media-type pairs added to the resolver (and kept there) before the search.
    std::vector<std::pair<std::string, std::string>> extraMimeTypes;
    TextMimeResolver* resolver = nullptr;  // the process's resolver when none is given
};

// Prints a result line per accepted file (extra: reason and " isTextFile:<b>"), then for a text
// file one "i, L:" line per matching line, in walk order; then the done line. Files are read on
// all cores. Throws ArgumentError on failed input checks and ToolError "err: invalid regexp ..."
// when the expression does not compile.
void searchEntries(FileWalker& walker, const SearchOptions& options);

}  // namespace qz
