// Splitting qz command lines into words.
#include "cli/runner/command_words.h"

namespace qz {

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inSingle = false;
    bool inDouble = false;
    for (const char c : line) {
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
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace qz
