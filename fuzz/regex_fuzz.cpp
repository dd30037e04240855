// Fuzzes the compilation of ECMAScript regular expressions and their matching over a fixed text.
// Besides not crashing: every match lies inside the text on code-point boundaries, and an
// expression compiled for lines, run over a block of many lines, hits exactly the lines that
// match when each stands alone, which is what line-by-line search relies on.
#include <optional>
#include <string>
#include <vector>

#include "engine/regex/reg_exp.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

constexpr std::string_view kText =
    "alpha beta\r\n"
    "gamma 12 delta\n"
    "\n"
    "\xC3\x84rger \xC3\xBC"
    "ber \xC3\x96l \xC3\x9F\r"
    "tab\there $x {y} (z) [a-b] \\d\r\n"
    "  \n"
    "Last line \xF0\x9F\x98\x80 end_09\n"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab\n"
    "no terminator";

struct Line {
    std::size_t begin;
    std::size_t end;   // where its terminator starts
    std::size_t next;  // where the next line starts
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        std::size_t next = end;
        if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

bool isBoundary(std::string_view text, std::size_t at) {
    return at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

std::size_t codePointLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && !isBoundary(text, at + length)) ++length;
    return length;
}

// Every match of a global search, as ECMAScript's String.prototype.replace would visit them.
void checkAllMatches(RegExpMatcher& matcher, std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        MatchSpan span;
        const MatchStatus status = matcher.find(text, start, span);
        if (status != MatchStatus::found) return;
        if (span.begin < start || span.end < span.begin || span.end > text.size()) fail("a match outside the text");
        if (!isBoundary(text, span.begin) || !isBoundary(text, span.end)) fail("a match inside a code point");
        if (span.end > span.begin) {
            start = span.end;
        } else if (span.begin == text.size()) {
            return;
        } else {
            start = span.begin + codePointLength(text, span.begin);
        }
    }
}

// Walks the block as line-by-line search does: each find from a line start must not pass over a
// line that matches alone, and a match within one line must be on a line that matches alone.
void checkBlockAgainstLines(RegExpMatcher& block, const std::vector<Line>& lines, const std::vector<bool>& alone) {
    std::size_t line = 0;
    while (line < lines.size()) {
        MatchSpan span;
        const MatchStatus status = block.find(kText, lines[line].begin, span);
        if (status == MatchStatus::failed) return;
        std::size_t hit = lines.size();
        bool knownMatch = false;
        if (status == MatchStatus::found) {
            std::size_t probe = span.begin;
            const bool insideLineEnd =
                probe > 0 && probe < kText.size() && kText[probe - 1] == '\r' && kText[probe] == '\n';
            if (insideLineEnd) --probe;
            for (hit = line; hit < lines.size() && lines[hit].end < probe; ++hit) {
            }
            knownMatch = hit < lines.size() && !insideLineEnd && span.end <= lines[hit].end;
        }
        for (std::size_t i = line; i < hit; ++i) {
            if (alone[i]) fail("a block search passed over line " + std::to_string(i + 1) + ", which matches alone");
        }
        if (hit == lines.size()) return;
        if (knownMatch && !alone[hit]) {
            fail("a block search hit line " + std::to_string(hit + 1) + ", which does not match alone");
        }
        line = hit + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t bits = input.byte();
    const RegExpFlags flags{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    const std::string_view pattern = input.rest();

    std::optional<RegExp> text;
    std::optional<RegExp> lines;
    try {
        text.emplace(pattern, flags, RegExpSubject::text);
    } catch (const RegExpError&) {
    }
    try {
        lines.emplace(pattern, flags, RegExpSubject::lines);
    } catch (const RegExpError&) {
    }
    if (text.has_value() != lines.has_value()) fail("the pattern compiles for text or for lines, not for both");
    if (!text) return 0;

    RegExpMatcher textMatcher(*text);
    RegExpMatcher linesMatcher(*lines);
    checkAllMatches(textMatcher, kText);
    checkAllMatches(linesMatcher, kText);
    std::string replaced;
    (void)textMatcher.replaceAll(kText, "<$1>", replaced);

    const std::vector<Line> split = splitLines(kText);
    std::vector<bool> alone;
    for (const Line& line : split) {
        const std::string_view content = kText.substr(line.begin, line.end - line.begin);
        MatchSpan span;
        const MatchStatus byText = textMatcher.find(content, 0, span);
        const MatchStatus byLines = linesMatcher.find(content, 0, span);
        if (byText == MatchStatus::failed || byLines == MatchStatus::failed) return 0;  // a match limit
        if (byText != byLines) fail("a line alone matches differently for text and for lines");
        std::string viaText;
        std::string viaLines;
        if (textMatcher.replaceAll(content, "#", viaText) != linesMatcher.replaceAll(content, "#", viaLines) ||
            viaText != viaLines) {
            fail("a line alone is replaced differently for text and for lines");
        }
        alone.push_back(byText == MatchStatus::found);
    }
    checkBlockAgainstLines(linesMatcher, split, alone);
    return 0;
}
