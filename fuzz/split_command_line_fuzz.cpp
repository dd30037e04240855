// Fuzzes the splitting of a command line into words against a plain reading of its rules: a
// blank outside quotes ends a word, a quote outside the other kind flips its state and is
// dropped, a backslash is kept and escapes nothing, empty words are skipped.
#include <string>
#include <vector>

#include "cli/runner/command_words.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

std::vector<std::string> referenceSplit(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool single = false;
    bool dbl = false;
    for (const char c : line) {
        if (c == '"' && !single) {
            dbl = !dbl;
        } else if (c == '\'' && !dbl) {
            single = !single;
        } else if (c == ' ' && !single && !dbl) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (splitCommandLine(line) != referenceSplit(line)) fail("the line splits otherwise than its rules say");
    return 0;
}
