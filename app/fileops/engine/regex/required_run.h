// A run of bytes every match must hold, as the pattern's parser proves it: consecutive top-level
// terms that each match one ASCII character of a known set (a character that matches itself, a
// class, \d or \w), with or without a quantifier, form a run whose bytes all lie in the union of
// their sets and whose length is the sum of the least counts. Anything else ends a run: the dot,
// negated classes and classes with other characters, assertions, groups and back references.
#pragma once

#include <bitset>
#include <cstddef>

#include "engine/regex/code_point_set.h"

namespace qz {

// `length` consecutive bytes, each one of `bytes` (ASCII, never a line terminator); a length of
// 0 promises nothing.
struct ByteRun {
    std::bitset<128> bytes;
    std::size_t length = 0;
};

class RequiredRun {
public:
    // A case-insensitive pattern gives no run (its letters match code points outside ASCII).
    explicit RequiredRun(bool ignoreCase) : m_ignoreCase(ignoreCase) {}

    // A top-level atom that matches exactly `codePoint`.
    void literal(char32_t codePoint);
    // A top-level atom that matches one code point of `set`.
    void set(const CodePointSet& set);
    // A top-level term that is none of the above, a quantifier nor "|".
    void otherTerm();
    // A quantifier that allows `least` repetitions of the top-level term just reported.
    void quantifier(unsigned long long least);
    // A top-level "|".
    void alternative();

    // The longest run of the pattern; none when it has alternatives. Ends the collection.
    ByteRun take();

private:
    void add(const std::bitset<128>& bytes);
    void endRun();

    bool m_ignoreCase;
    bool m_alternatives = false;
    ByteRun m_run;             // the run being read, its last term counted once
    bool m_lastInRun = false;  // whether the last term reported is the last of m_run
    ByteRun m_best;
};

}  // namespace qz
