// The texts a match must hold, as the pattern's parser proves them: the parser reports each
// top-level term it reads, and only characters that match themselves and follow one another at
// the top level form a run. Everything else ends a run: classes and class escapes, the dot,
// assertions, groups (with look-arounds and alternatives inside), back references, and a
// quantifier (one that allows zero also drops the character it repeats).
#pragma once

#include <string>
#include <vector>

namespace qz {

class RequiredLiterals {
public:
    // With `ignoreCase` the runs keep only ASCII characters whose case has no partner outside
    // ASCII, lower-cased, so that a caseless search for them finds every match.
    explicit RequiredLiterals(bool ignoreCase) : m_ignoreCase(ignoreCase) {}

    // A top-level atom that matches exactly `codePoint`.
    void literal(char32_t codePoint);
    // A top-level term that is neither such an atom, a quantifier nor "|".
    void otherTerm();
    // A quantifier on the top-level term just reported.
    void quantifier(bool allowsZero);
    // A top-level "|".
    void alternative();

    // One text per top-level alternative (the longest run it holds), or none at all when some
    // alternative holds no run. Ends the collection.
    std::vector<std::string> take();

private:
    void endRun();

    bool m_ignoreCase;
    std::string m_run;           // the run being read, UTF-8
    std::size_t m_lastAtom = 0;  // where the last character of the run starts
    bool m_lastIsLiteral = false;
    std::string m_best;  // the longest run of the current alternative
    std::vector<std::string> m_alternatives;
    bool m_someAlternativeHasNone = false;
};

}  // namespace qz
