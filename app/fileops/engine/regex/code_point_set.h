// A set of Unicode code points kept as sorted, disjoint ranges; the pattern translator builds
// character classes with it and writes them out in PCRE2 syntax.
#pragma once

#include <string>
#include <vector>

namespace qz {

class CodePointSet {
public:
    static constexpr char32_t kMax = 0x10FFFF;

    struct Range {
        char32_t first;
        char32_t last;  // inclusive
    };

    void add(char32_t first, char32_t last);
    void add(char32_t codePoint) { add(codePoint, codePoint); }
    void add(const CodePointSet& other);
    void remove(char32_t first, char32_t last);
    void remove(char32_t codePoint) { remove(codePoint, codePoint); }

    // Every code point from 0 to kMax that is not in this set.
    CodePointSet complement() const;

    bool empty() const { return m_ranges.empty(); }
    bool contains(char32_t codePoint) const;
    const std::vector<Range>& ranges() const { return m_ranges; }

    // The ranges as the inside of a PCRE2 class ("\x{41}-\x{5a}\x{5f}"); surrogates are left
    // out, since they never occur in UTF-8 text.
    std::string classBody() const;

private:
    std::vector<Range> m_ranges;
};

// "\x{hex}": one code point in PCRE2 syntax.
std::string pcreCodePoint(char32_t codePoint);

}  // namespace qz
