// The automaton behind a compiled glob pattern: states with character sets and empty moves as the
// compiler builds them, and the bit tables the matcher steps with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/glob/glob.h"

namespace qz::glob_detail {

// A set of code points: a bit per ASCII character; above ASCII, ranges (or their complement).
struct CharSet {
    std::uint64_t ascii[2] = {0, 0};
    std::vector<std::pair<char32_t, char32_t>> ranges;  // code points 128 and up
    bool negated = false;                               // above ASCII: members are those outside `ranges`

    void add(char32_t c) {
        if (c < 128)
            ascii[c >> 6] |= std::uint64_t{1} << (c & 63);
        else
            ranges.emplace_back(c, c);
    }
    bool hasAscii(unsigned c) const { return ((ascii[c >> 6] >> (c & 63)) & 1) != 0; }
    bool test(char32_t c) const {
        if (c < 128) return hasAscii(static_cast<unsigned>(c));
        bool inside = false;
        for (const auto& [lo, hi] : ranges) inside = inside || (lo <= c && c <= hi);
        return inside != negated;
    }
};

struct NfaState {
    enum class Kind { consume, loop, fork, match };
    Kind kind = Kind::fork;
    CharSet set;           // consume, loop: the characters taken
    int next = -1;         // consume: where a taken character leads; loop: the empty move out
    std::vector<int> eps;  // fork: empty moves
};

// Builds the states of `pattern`; the start state is index 0.
std::vector<NfaState> compileStates(std::string_view pattern, const GlobSyntax& syntax);

// Decodes the code point at `i` and moves `i` past it; a byte that starts no valid UTF-8
// sequence decodes to a value above every code point (0x110000 + the byte).
char32_t decodeUtf8(std::string_view text, std::size_t& i);

}  // namespace qz::glob_detail

namespace qz {

struct Glob::Automaton {
    std::size_t words = 1;                   // 64-bit words per state set
    std::vector<std::uint64_t> startSet;     // start state's closure
    std::vector<std::uint64_t> follow;       // per state: the set after it takes a character
    std::vector<std::uint64_t> asciiTake;    // per ASCII character: the states that take it
    std::vector<std::uint64_t> takers;       // every consume and loop state
    std::vector<glob_detail::CharSet> sets;  // per state
    int matchState = 0;

    const std::uint64_t* followOf(std::size_t s) const { return follow.data() + s * words; }
    // next = the states reached from `current` by taking `c`; false when none.
    bool step(const std::uint64_t* current, std::uint64_t* next, char32_t c) const;
};

}  // namespace qz
