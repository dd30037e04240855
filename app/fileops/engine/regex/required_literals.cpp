/*
 * Collects the longest run of consecutive literal characters in each top-level alternative. The
 * parser calls literal, otherTerm, quantifier and alternative in pattern order, and take closes
 * the last alternative before returning.
 */
#include "engine/regex/required_literals.h"

#include <utility>

#include "engine/text/text_scan.h"
#include "engine/text/utf8.h"

namespace qz {

namespace {

// The longest piece of `run` in which every character is ASCII and has no other case outside
// ASCII (as "k", "s" and "i" have), lower-cased.
std::string caselessPiece(const std::string& run) {
    std::string best;
    std::string piece;
    for (const char c : run) {
        const auto u = static_cast<unsigned char>(c);
        const char lower = toLowerAscii(c);
        // A non-ASCII byte, or an i, k or s in either case, ends the piece. For "Kiss me" the
        // first four characters each end an empty piece, so " me" is returned.
        if (u >= 0x80 || lower == 'i' || lower == 'k' || lower == 's') {
            if (piece.size() > best.size()) best = piece;
            piece.clear();
        } else {
            piece += lower;
        }
    }
    return piece.size() > best.size() ? piece : best;
}

}  // namespace

void RequiredLiterals::literal(char32_t codePoint) {
    // Recorded so that a quantifier allowing zero can cut this code point off again: for "ab?" the
    // run "ab" is cut back to "a".
    m_lastAtom = m_run.size();
    appendUtf8(m_run, codePoint);
    m_lastIsLiteral = true;
}

void RequiredLiterals::otherTerm() {
    endRun();
    m_lastIsLiteral = false;
}

void RequiredLiterals::quantifier(bool allowsZero) {
    if (m_lastIsLiteral && allowsZero) m_run.resize(m_lastAtom);
    otherTerm();
}

void RequiredLiterals::alternative() {
    otherTerm();
    // Once one alternative has no run, take returns nothing, because a match of that alternative
    // may hold none of the other alternatives' texts.
    if (m_best.empty()) m_someAlternativeHasNone = true;
    m_alternatives.push_back(std::move(m_best));
    m_best.clear();
}

std::vector<std::string> RequiredLiterals::take() {
    alternative();
    if (m_someAlternativeHasNone) return {};
    return std::move(m_alternatives);
}

void RequiredLiterals::endRun() {
    std::string candidate = m_ignoreCase ? caselessPiece(m_run) : std::move(m_run);
    if (candidate.size() > m_best.size()) m_best = std::move(candidate);
    m_run.clear();
}

}  // namespace qz
