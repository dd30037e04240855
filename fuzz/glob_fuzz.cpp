// Fuzzes the glob compiler and matcher: a pattern and a path, under every syntax. Besides not
// crashing, stepping the automaton through the path one segment at a time must agree with
// matching the whole path, and with case ignored the case of the path's letters must not matter.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/glob/glob.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t flags = input.byte();
    const GlobSyntax syntax{(flags & 1) != 0, (flags & 2) != 0};
    const std::string pattern(input.until('\0'));
    const std::string path(input.rest());

    std::optional<Glob> glob;
    try {
        glob.emplace(pattern, syntax);
    } catch (const std::length_error&) {
        if (pattern.size() <= kMaxGlobLength) fail("a pattern within the length limit was refused: " + pattern);
        return 0;
    }
    const bool whole = glob->matches(path);

    // Segment by segment, as a lister carries a directory's state to its entries.
    GlobState state = glob->start();
    bool alive = true;
    std::size_t from = 0;
    while (alive && from < path.size()) {
        std::size_t to = path.find_first_of(syntax.windowsPaths ? "/\\" : "/", from);
        to = to == std::string::npos ? path.size() : to + 1;
        alive = glob->advance(state, std::string_view(path).substr(from, to - from));
        from = to;
    }
    const bool stepped = alive && glob->accepts(state);
    if (stepped != whole) fail("stepping by segments and matching the whole path disagree");

    if (syntax.ignoreCase) {
        std::string upper = path;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        if (glob->matches(upper) != whole) fail("an ignore-case match depends on the letters' case");
    }
    return 0;
}
