/*
 * Tracks the current run of terms that each match one ASCII character and keeps the longest. Any
 * other term ends the run through otherTerm, and take gives nothing for a caseless pattern or one
 * with alternatives.
 */
#include "engine/regex/required_run.h"

namespace qz {

void RequiredRun::literal(char32_t codePoint) {
    if (codePoint >= 0x80 || codePoint == '\n' || codePoint == '\r') {
        otherTerm();
        return;
    }
    std::bitset<128> bytes;
    bytes.set(codePoint);
    add(bytes);
}

void RequiredRun::set(const CodePointSet& set) {
    std::bitset<128> bytes;
    for (const CodePointSet::Range& range : set.ranges()) {
        // A range reaching 0x80 or beyond cannot be held in the 128-bit set, so the term ends the
        // run.
        if (range.last >= 0x80) {
            otherTerm();
            return;
        }
        for (char32_t c = range.first; c <= range.last; ++c) bytes.set(c);
    }
    if (bytes.none() || bytes.test('\n') || bytes.test('\r')) {
        otherTerm();
        return;
    }
    add(bytes);
}

void RequiredRun::add(const std::bitset<128>& bytes) {
    m_run.bytes |= bytes;
    ++m_run.length;
    m_lastInRun = true;
}

void RequiredRun::otherTerm() {
    endRun();
    m_lastInRun = false;
}

// The term was counted once when it was reported; it counts `least` times.
void RequiredRun::quantifier(unsigned long long least) {
    if (!m_lastInRun) return;
    // For "x\d{3}" the length is 2 when \d is reported, then 2 - 1 + 3 = 4. Clearing m_lastInRun
    // keeps a later quantifier from adjusting the length again.
    --m_run.length;
    m_run.length += static_cast<std::size_t>(least);
    m_lastInRun = false;
}

void RequiredRun::alternative() {
    m_alternatives = true;
    otherTerm();
}

void RequiredRun::endRun() {
    if (m_run.length > m_best.length) m_best = m_run;
    m_run = ByteRun{};
}

ByteRun RequiredRun::take() {
    endRun();
    if (m_ignoreCase || m_alternatives) return {};
    return m_best;
}

}  // namespace qz
