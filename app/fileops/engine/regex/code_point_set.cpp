// Sorted code-point ranges: union, difference and complement.
#include "engine/regex/code_point_set.h"

#include <algorithm>
#include <cstdio>

namespace qz {

// Walks the sorted ranges once. Ranges wholly before the new one are copied, and ranges that
// overlap or touch it (the +1 tests) are absorbed by widening first and last. The widened range is
// placed ahead of the first range wholly after it. E.g. {1-3},{8-9} plus 4-7 gives {1-9}.
void CodePointSet::add(char32_t first, char32_t last) {
    if (first > last) return;
    std::vector<Range> merged;
    merged.reserve(m_ranges.size() + 1);
    bool placed = false;
    for (const Range& r : m_ranges) {
        if (r.last + 1 < first) {
            merged.push_back(r);
        } else if (last + 1 < r.first) {
            if (!placed) {
                merged.push_back({first, last});
                placed = true;
            }
            merged.push_back(r);
        } else {
            first = std::min(first, r.first);
            last = std::max(last, r.last);
        }
    }
    if (!placed) merged.push_back({first, last});
    std::sort(merged.begin(), merged.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
    m_ranges = std::move(merged);
}

void CodePointSet::add(const CodePointSet& other) {
    for (const Range& r : other.m_ranges) add(r.first, r.last);
}

// Ranges that overlap [first, last] are cut down to their parts outside it, so removing 5 from
// {1-9} leaves {1-4},{6-9}; r.first < first guarantees first - 1 does not wrap.
void CodePointSet::remove(char32_t first, char32_t last) {
    if (first > last) return;
    std::vector<Range> kept;
    kept.reserve(m_ranges.size() + 1);
    for (const Range& r : m_ranges) {
        if (r.last < first || r.first > last) {
            kept.push_back(r);
            continue;
        }
        if (r.first < first) kept.push_back({r.first, first - 1});
        if (r.last > last) kept.push_back({last + 1, r.last});
    }
    m_ranges = std::move(kept);
}

// Emits the gaps between ranges. A set ending at kMax leaves next at kMax + 1, so no tail is
// added, and an empty set yields the single range 0..kMax.
CodePointSet CodePointSet::complement() const {
    CodePointSet result;
    char32_t next = 0;
    for (const Range& r : m_ranges) {
        if (r.first > next) result.m_ranges.push_back({next, r.first - 1});
        next = r.last + 1;
    }
    if (next <= kMax) result.m_ranges.push_back({next, kMax});
    return result;
}

bool CodePointSet::contains(char32_t codePoint) const {
    // upper_bound finds the first range starting after codePoint, so only the range before it can
    // hold it.
    const auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), codePoint,
                                     [](char32_t c, const Range& r) { return c < r.first; });
    return it != m_ranges.begin() && std::prev(it)->last >= codePoint;
}

std::string CodePointSet::classBody() const {
    // Surrogates are removed from a copy, so this set is unchanged.
    CodePointSet valid = *this;
    valid.remove(0xD800, 0xDFFF);
    std::string body;
    for (const Range& r : valid.m_ranges) {
        body += pcreCodePoint(r.first);
        if (r.last != r.first) {
            // Two adjacent code points are written side by side with no dash, e.g. {0x41,0x42}
            // gives \x{41}\x{42}.
            if (r.last != r.first + 1) body += '-';
            body += pcreCodePoint(r.last);
        }
    }
    return body;
}

std::string pcreCodePoint(char32_t codePoint) {
    char text[16];
    // Lower-case hex with no padding; the longest text, \x{10ffff}, fits in the buffer.
    std::snprintf(text, sizeof text, "\\x{%x}", static_cast<unsigned>(codePoint));
    return text;
}

}  // namespace qz
