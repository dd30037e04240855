// Splitting qz command lines into words.
#include "cli/runner/command_words.h"

namespace qz {

std::vector<std::string> splitCommandLine(std::string_view line) {
    // The whole line becomes one written piece, so every character goes through the quote and
    // blank rules.
    return splitCommandLine(std::vector<ExpandedPiece>{{std::string(line), false}});
}

// The quote state carries across pieces, so a quote opened in one written piece stays open in the
// next. One-word pieces never change that state. For example, pieces "qz list " (written), "my
// dir" (one word) and " -v" (written) give qz, list, my dir, -v.
std::vector<std::string> splitCommandLine(const std::vector<ExpandedPiece>& pieces) {
    std::vector<std::string> words;
    std::string word;
    bool inSingle = false;
    bool inDouble = false;
    for (const ExpandedPiece& piece : pieces) {
        if (piece.oneWord) {
            word += piece.text;
            continue;
        }
        for (const char c : piece.text) {
            if (c == '"' && !inSingle) {
                inDouble = !inDouble;
            } else if (c == '\'' && !inDouble) {
                inSingle = !inSingle;
            } else if (c == ' ' && !inSingle && !inDouble) {
                if (!word.empty()) words.push_back(std::move(word));
                word.clear();
            } else {
                word += c;  // a backslash included: it escapes nothing
            }
        }
    }
    // Text left when the line ends becomes the last word, including the text of an unclosed quote.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace qz
