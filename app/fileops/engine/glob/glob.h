// Glob patterns that select and exclude paths.
//
// Grammar (a pattern is matched against a whole path text):
//   *        any run of characters inside one path segment (never a separator)
//   **       any run of characters, separators included; a "**/" that starts a segment also
//            matches no segment at all, so "src/**/a.c" matches "src/a.c" and "src/x/y/a.c"
//   ?        exactly one character other than a separator
//   [abc]    one character of the set; "a-z" inside stands for a range; a "]" right after "["
//            or "[!" is a member; a separator never matches a set
//   [!abc]   one character that is not in the set and is not a separator
//   {a,b}    any one of the comma-separated alternatives, each a pattern itself; braces nest
//   \c       with POSIX paths: the character c itself (an escape)
//   /        a separator; with Windows paths "\" is a separator as well, and either matches
//            either
// Every other character stands for itself; when case is ignored, ASCII letters match both cases.
// A "[" without its "]" and a "{" without its "}" stand for themselves, as does a "," outside
// braces. Characters are UTF-8 code points; a byte that is not valid UTF-8 only matches wildcards.
// A pattern holds at most kMaxGlobLength bytes (no path is longer).
//
// A compiled pattern is an automaton that is stepped over all its positions at once, so a match
// takes time linear in the path for every pattern (no backtracking). The automaton can also be
// stepped through a path piece by piece (GlobState): a lister carries the state of a directory to
// its entries and skips a subtree as soon as the state is dead, since nothing below can match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/profile.h"

namespace qz {

inline constexpr std::size_t kMaxGlobLength = 4096;

// How a pattern reads its path texts.
struct GlobSyntax {
    bool ignoreCase = false;    // ASCII letters match both cases
    bool windowsPaths = false;  // "\" is a separator, not an escape

    // The rules of a platform profile (Windows: ignore case, "\" separates).
    static GlobSyntax forProfile(const PlatformProfile& profile);
};

// The positions a pattern can be at after some text; dead once nothing can match any more.
class GlobState {
public:
    bool alive() const;

private:
    friend class Glob;
    std::vector<std::uint64_t> m_bits;
};

class Glob {
public:
    // Compiles `pattern` with the current profile's syntax; throws std::length_error for a pattern
    // longer than kMaxGlobLength.
    explicit Glob(std::string_view pattern);
    Glob(std::string_view pattern, GlobSyntax syntax);

    const std::string& pattern() const { return m_pattern; }

    // True when the whole of `path` matches.
    bool matches(std::string_view path) const;

    // The state before any text.
    GlobState start() const;
    // Steps `state` through `text`; returns false once the state is dead.
    bool advance(GlobState& state, std::string_view text) const;
    // True when the text stepped through so far matches.
    bool accepts(const GlobState& state) const;

    struct Automaton;

private:
    std::string m_pattern;
    std::shared_ptr<const Automaton> m_automaton;  // shared by copies; never changed after compiling
    // "**", every walk's default, matches every text: no step can change what its state accepts.
    bool m_matchesEverything = false;
};

}  // namespace qz
