// Compiled glob patterns: the bit tables of the automaton and the matcher that steps them.
#include "engine/glob/glob.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/glob/glob_automaton.h"

namespace qz {

namespace {

using glob_detail::NfaState;

// Bit s of a state set is in word s / 64 at position s % 64; state 70, for example, is bit 6 of
// word 1.
void setBit(std::uint64_t* set, std::size_t s) { set[s >> 6] |= std::uint64_t{1} << (s & 63); }
bool testBit(const std::uint64_t* set, std::size_t s) { return ((set[s >> 6] >> (s & 63)) & 1) != 0; }

// For each state, the taking states and the match state reachable from it by empty moves alone.
std::vector<std::uint64_t> closures(const std::vector<NfaState>& states, std::size_t words) {
    // A depth-first walk over empty moves from each state, with `seen` stopping cycles. Consume
    // and match states are recorded but not followed, since leaving them needs a character. A loop
    // is recorded and its `next` followed, since it can be left without one. A fork is never
    // recorded and only passes on to its targets, so sets hold just taking states and the match
    // state.
    const std::size_t n = states.size();
    std::vector<std::uint64_t> result(n * words, 0);
    std::vector<int> stack;
    std::vector<std::uint64_t> seen(words);
    for (std::size_t s = 0; s < n; ++s) {
        std::uint64_t* out = result.data() + s * words;
        std::fill(seen.begin(), seen.end(), 0);
        stack.assign(1, static_cast<int>(s));
        while (!stack.empty()) {
            const auto t = static_cast<std::size_t>(stack.back());
            stack.pop_back();
            if (testBit(seen.data(), t)) continue;
            setBit(seen.data(), t);
            const NfaState& state = states[t];
            switch (state.kind) {
            case NfaState::Kind::consume:
            case NfaState::Kind::match:
                setBit(out, t);
                break;
            case NfaState::Kind::loop:
                setBit(out, t);
                stack.push_back(state.next);
                break;
            case NfaState::Kind::fork:
                stack.insert(stack.end(), state.eps.begin(), state.eps.end());
                break;
            }
        }
    }
    return result;
}

std::shared_ptr<const Glob::Automaton> build(std::string_view pattern, const GlobSyntax& syntax) {
    // The tables grow with the square of the pattern's length.
    if (pattern.size() > kMaxGlobLength) {
        throw std::length_error("glob pattern of " + std::to_string(pattern.size()) + " bytes is longer than " +
                                std::to_string(kMaxGlobLength) + ": " + std::string(pattern.substr(0, 60)) + "...");
    }
    const std::vector<NfaState> states = glob_detail::compileStates(pattern, syntax);
    auto a = std::make_shared<Glob::Automaton>();
    const std::size_t n = states.size();
    // Words per set, rounded up: 64 states need 1 word, 65 need 2.
    const std::size_t w = (n + 63) / 64;
    a->words = w;
    const std::vector<std::uint64_t> closure = closures(states, w);
    // The compiler puts the start state at index 0, so the first row of the closure table is the
    // start set.
    a->startSet.assign(closure.begin(), closure.begin() + static_cast<std::ptrdiff_t>(w));
    a->follow.assign(n * w, 0);
    a->asciiTake.assign(128 * w, 0);
    a->takers.assign(w, 0);
    a->sets.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        const NfaState& state = states[s];
        if (state.kind == NfaState::Kind::match) a->matchState = static_cast<int>(s);
        if (state.kind != NfaState::Kind::consume && state.kind != NfaState::Kind::loop) continue;
        // A loop stays put after taking a character, so it is followed by its own closure (itself
        // plus what its empty move reaches). A consume state moves on to the closure of its
        // `next`.
        const std::size_t to = state.kind == NfaState::Kind::loop ? s : static_cast<std::size_t>(state.next);
        std::copy_n(closure.begin() + static_cast<std::ptrdiff_t>(to * w), w,
                    a->follow.begin() + static_cast<std::ptrdiff_t>(s * w));
        for (unsigned c = 0; c < 128; ++c) {
            // Row c holds every state whose set takes ASCII character c, so stepping on ASCII
            // needs no per-state set lookup.
            if (state.set.hasAscii(c)) setBit(a->asciiTake.data() + c * w, s);
        }
        setBit(a->takers.data(), s);
        a->sets[s] = state.set;
    }
    return a;
}

}  // namespace

bool Glob::Automaton::step(const std::uint64_t* current, std::uint64_t* next, char32_t c) const {
    std::fill_n(next, words, 0);
    // Above ASCII the row is only a candidate list of all taking states; each candidate is checked
    // against its own set below.
    const std::uint64_t* take = c < 128 ? asciiTake.data() + c * words : takers.data();
    std::uint64_t any = 0;
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t bits = current[w] & take[w];
        while (bits != 0) {
            // Takes the lowest set bit first; clearing it with bits & (bits - 1) visits each live
            // taker once.
            const std::size_t s = w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
            bits &= bits - 1;
            // Invalid UTF-8 bytes decode above 0x10FFFF, so only negated sets (wildcards and
            // "[!...]") accept them.
            if (c >= 128 && !sets[s].test(c)) continue;
            const std::uint64_t* f = followOf(s);
            for (std::size_t k = 0; k < words; ++k) next[k] |= f[k];
        }
    }
    for (std::size_t k = 0; k < words; ++k) any |= next[k];
    return any != 0;
}

GlobSyntax GlobSyntax::forProfile(const PlatformProfile& profile) {
    return GlobSyntax{profile.globIgnoresCase, profile.isWindows()};
}

bool GlobState::alive() const {
    return std::any_of(m_bits.begin(), m_bits.end(), [](std::uint64_t w) { return w != 0; });
}

Glob::Glob(std::string_view pattern) : Glob(pattern, GlobSyntax::forProfile(currentProfile())) {}

Glob::Glob(std::string_view pattern, GlobSyntax syntax)
    : m_pattern(pattern), m_automaton(build(pattern, syntax)), m_matchesEverything(pattern == "**") {}

GlobState Glob::start() const {
    GlobState state;
    state.m_bits = m_automaton->startSet;
    return state;
}

bool Glob::advance(GlobState& state, std::string_view text) const {
    // The state is left untouched. For "**" the start set already holds the match state, because
    // the loop can be left by an empty move.
    if (m_matchesEverything) return true;
    const Automaton& a = *m_automaton;
    // Short patterns (the usual case) step without touching the heap.
    std::uint64_t small[4];
    std::vector<std::uint64_t> large;
    if (a.words > 4) large.resize(a.words);
    std::uint64_t* current = state.m_bits.data();
    std::uint64_t* next = a.words > 4 ? large.data() : small;
    bool alive = state.alive();
    // Stepping stops at the first dead set, since no later character can revive it.
    for (std::size_t i = 0; i < text.size() && alive;) {
        const char32_t c = glob_detail::decodeUtf8(text, i);
        alive = a.step(current, next, c);
        std::swap(current, next);
    }
    // After an odd number of steps the result sits in the scratch buffer and is copied back into
    // the state. After an even number it is already there.
    if (current != state.m_bits.data()) std::copy_n(current, a.words, state.m_bits.data());
    return alive;
}

bool Glob::accepts(const GlobState& state) const {
    return testBit(state.m_bits.data(), static_cast<std::size_t>(m_automaton->matchState));
}

bool Glob::matches(std::string_view path) const {
    GlobState state = start();
    // The short-circuit keeps a dead state from reaching the bit test.
    return advance(state, path) && accepts(state);
}

}  // namespace qz
