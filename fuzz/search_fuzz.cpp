// Differential fuzzing of the text search: for a random expression and a random text of many
// lines, every shortcut the search takes must agree with the plain way of doing the same.
// - Line by line, with the literals or the run the expression requires and without them, the search reports
//   exactly the lines that match when each is matched alone by the whole-text form, and (with a
//   replacement) writes the same file.
// - Line by line in parts of any size, it reports the same lines.
// - Whole-text search reports a match exactly when the whole-text form finds one in the text.
// - Every literal search kernel, exact and caseless, finds what a plain search finds, and every
//   required literal occurs in every matching line.
// - The run finder finds what a plain search finds, and the required run occurs in every
//   matching line.
// - Every UTF-8 check kernel and every line-end counting kernel agrees with a plain loop, and so
//   do the table of line feeds and the carriage-return note of the check that counts on its way.
// Input: a flags byte, the pattern, a zero byte, the text.
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loggers/sink_logger.h"
#include "engine/regex/reg_exp.h"
#include "engine/text/utf8.h"
#include "engine/search/file_search.h"
#include "engine/search/line_ends.h"
#include "engine/search/literal_finder.h"
#include "engine/search/run_finder.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

constexpr TextCheckKernel kTextKernels[] = {TextCheckKernel::portable, TextCheckKernel::avx2, TextCheckKernel::avx512};
constexpr LineCountKernel kCountKernels[] = {LineCountKernel::portable, LineCountKernel::sse2, LineCountKernel::avx2,
                                             LineCountKernel::avx512};
constexpr LiteralKernel kLiteralKernels[] = {LiteralKernel::portable, LiteralKernel::avx2, LiteralKernel::avx512};
// A text repeated past this size spans more than one read block of a line-by-line search.
constexpr std::size_t kSeveralBlocks = 300 << 10;

// The lines of `text` split at "\n", "\r\n" and "\r"; a terminator at the end adds no line.
std::vector<std::string_view> plainLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = begin;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        lines.push_back(text.substr(begin, end - begin));
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::uint64_t plainLineEnds(std::string_view text, bool carriageReturns) {
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (carriageReturns && text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count;
}

void writeFile(const std::string& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!file.flush()) fail("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

std::size_t plainFind(std::string_view haystack, std::string_view needle, std::size_t from, bool caseless) {
    for (std::size_t at = from; at <= haystack.size() && needle.size() <= haystack.size() - at; ++at) {
        std::size_t i = 0;
        while (i < needle.size() && (caseless ? lowerAscii(haystack[at + i]) : haystack[at + i]) == needle[i]) ++i;
        if (i == needle.size()) return at;
    }
    return std::string_view::npos;
}

void checkTextKernels(std::string_view text) {
    const std::size_t invalidAt = findInvalidUtf8(text, TextCheckKernel::portable);
    std::u32string decoded;
    if (decodeUtf8(text, decoded) != (invalidAt == kValidUtf8)) fail("decoding and the text check disagree");
    const bool carriageReturns = text.find('\r') != std::string_view::npos;
    for (const TextCheckKernel kernel : kTextKernels) {
        if (!textCheckKernelAvailable(kernel)) continue;
        if (findInvalidUtf8(text, kernel) != invalidAt) fail("a text check kernel disagrees");
        FeedTable feeds;
        if (findInvalidUtf8CountingFeeds(text, feeds, kernel) != invalidAt) fail("the counting text check disagrees");
        if (invalidAt != kValidUtf8) continue;
        if (feeds.sawCarriageReturn != carriageReturns) fail("the counting text check misses a carriage return");
        const std::size_t chunks = (text.size() + kFeedChunk - 1) / kFeedChunk;
        if (feeds.before.size() != chunks + 1) fail("the table of line feeds has the wrong size");
        for (std::size_t chunk = 0; chunk <= chunks; ++chunk) {
            const std::string_view before = text.substr(0, chunk * kFeedChunk);
            if (feeds.before[chunk] != plainLineEnds(before, false)) fail("the table of line feeds miscounts");
        }
    }
    if (findInvalidUtf8(text) != invalidAt) fail("the UTF-8 check disagrees with the text check");
    for (const LineCountKernel kernel : kCountKernels) {
        if (!lineCountKernelAvailable(kernel)) continue;
        for (const bool cr : {false, true}) {
            if (countLineEnds(text.data(), text.data() + text.size(), cr, kernel) != plainLineEnds(text, cr)) {
                fail("a line-end counting kernel miscounts");
            }
        }
    }
}

// The first place at or after `from` where `run.length` bytes of its set begin.
std::size_t plainRunFind(std::string_view text, const ByteRun& run, std::size_t from) {
    std::size_t length = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        length = byte < run.bytes.size() && run.bytes.test(byte) ? length + 1 : 0;
        if (length == run.length) return i + 1 - length;
    }
    return std::string_view::npos;
}

void checkRunFinder(std::string_view text, const ByteRun& run) {
    if (run.length == 0) return;
    const RunFinder finder(run);
    std::size_t from = 0;
    for (int step = 0; step < 64 && from <= text.size() + 1; ++step) {
        const std::size_t expected = plainRunFind(text, run, from);
        if (finder.find(text, from) != expected) fail("the run finder finds another place than a plain search");
        if (expected == std::string_view::npos) break;
        from = expected + 1;
    }
}

void checkLiteralKernels(std::string_view text, const std::string& needle, bool caseless) {
    if (needle.empty()) return;
    for (const LiteralKernel kernel : kLiteralKernels) {
        if (!literalKernelAvailable(kernel)) continue;
        const LiteralFinder finder(needle, caseless, kernel);
        std::size_t from = 0;
        for (int step = 0; step < 64 && from <= text.size() + 1; ++step) {
            const std::size_t expected = plainFind(text, needle, from, caseless);
            if (finder.find(text, from) != expected) fail("a literal kernel finds another place than a plain search");
            if (expected == std::string_view::npos) break;
            from = expected + 1;
        }
    }
}

struct SearchResult {
    FileSearchOutcome outcome;
    std::string output;
};

// With a part size, a large enough file is searched in parts of about that size, one after
// another.
SearchResult searchFile(const std::string& path, const RegExp& regExp, bool lineByLine, bool withLiterals,
                        const std::string& replacement, std::uint64_t partSize = 0) {
    SearchPlan plan;
    plan.regExp = &regExp;
    plan.lineByLine = lineByLine;
    plan.replacing = !replacement.empty();
    plan.replacement = replacement;
    if (withLiterals) {
        plan.literals = regExp.requiredLiterals();
        plan.run = regExp.requiredRun();
    }
    plan.caselessLiterals = regExp.flags().ignoreCase;
    ReusePool<FileSearcher> searchers([&plan] { return std::make_unique<FileSearcher>(plan); });
    PartSharing parts;
    parts.partSize = partSize;
    parts.searchers = &searchers;
    parts.share = [](std::size_t count, const std::function<void(std::size_t)>& part) {
        for (std::size_t i = 0; i < count; ++i) part(i);
    };
    if (partSize > 0) plan.parts = &parts;
    FileSearcher searcher(plan);
    BufferedOutput out;
    const FileSearchOutcome outcome = searcher.search(path, "f", out);
    ConsoleBufferLogger logger;
    out.replay(logger);
    return {outcome, logger.contents()};
}

// The "i, L:" lines the search would print for the lines that match alone, or none when a match
// limit stopped a match.
std::optional<std::string> plainLineOutput(const std::vector<std::string_view>& lines, RegExpMatcher& matcher,
                                           std::vector<bool>& matched) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        MatchSpan span;
        const MatchStatus status = matcher.find(lines[i], 0, span);
        if (status == MatchStatus::failed) return std::nullopt;
        matched.push_back(status == MatchStatus::found);
        if (status == MatchStatus::found) {
            out.append("i, L:").append(std::to_string(i + 1)).append(", I:").append(lines[i]).append(", F:f\n");
        }
    }
    return out;
}

void checkLiteralsInMatchingLines(const RegExp& regExp, const std::vector<std::string_view>& lines,
                                  const std::vector<bool>& matched) {
    const std::vector<std::string>& literals = regExp.requiredLiterals();
    if (literals.empty()) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!matched[i]) continue;
        bool holds = false;
        for (const std::string& literal : literals) {
            holds = holds || plainFind(lines[i], literal, 0, regExp.flags().ignoreCase) != std::string_view::npos;
        }
        if (!holds) fail("line " + std::to_string(i + 1) + " matches but holds none of the required literals");
    }
}

void checkRunInMatchingLines(const RegExp& regExp, const std::vector<std::string_view>& lines,
                             const std::vector<bool>& matched) {
    const ByteRun& run = regExp.requiredRun();
    if (run.length == 0) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (matched[i] && plainRunFind(lines[i], run, 0) == std::string_view::npos) {
            fail("line " + std::to_string(i + 1) + " matches but holds no required run");
        }
    }
}

// With a replacement, line by line with and without the literals: the lines reported and the
// file written are those of replacing in each line alone.
void checkReplacement(const std::string& directory, const std::string& text, const std::vector<std::string_view>& lines,
                      RegExpMatcher& matcher, const RegExp& forLines) {
    std::string expectedOutput;
    std::string expectedContent;
    bool replaced = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line;
        const MatchStatus status = matcher.replaceAll(lines[i], "<#>", line);
        if (status == MatchStatus::failed) return;  // a match limit
        if (status == MatchStatus::found) {
            replaced = true;
            expectedOutput.append("i, L:").append(std::to_string(i + 1)).append(", O:").append(line).append(", F:f\n");
        }
        expectedContent.append(line).append("\n");
    }
    if (!replaced) expectedContent = text;
    for (const bool withLiterals : {false, true}) {
        const std::string path = directory + (withLiterals ? "/with.txt" : "/plain.txt");
        writeFile(path, text);
        const SearchResult result = searchFile(path, forLines, true, withLiterals, "<#>");
        if (result.outcome == FileSearchOutcome::readFailed) continue;  // a match limit on a block
        if (result.output != expectedOutput || readFile(path) != expectedContent) {
            fail(std::string("a replacement line by line ") + (withLiterals ? "with" : "without") +
                 " the literals differs from replacing in each line alone");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t bits = input.byte();
    const RegExpFlags flags{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    const bool replacing = (bits & 0x30) == 0x30;
    const bool severalBlocks = (bits & 0xC0) == 0xC0;
    const std::string pattern(input.until('\0'));
    const std::string_view once = input.rest();
    // The kernels work on pieces far smaller than the input; a repeated text only adds work.
    checkTextKernels(once);
    // A piece of the text itself, so that the kernels also meet needles that occur.
    std::string piece(once.substr(once.size() / 3, 1 + once.size() % 7));
    checkLiteralKernels(once, piece, false);
    for (char& c : piece) c = lowerAscii(c);
    checkLiteralKernels(once, piece, true);
    std::string text(once);
    while (severalBlocks && !once.empty() && text.size() < kSeveralBlocks) text += once;

    const std::string& directory = fuzz::freshScratchDirectory();
    const std::string path = directory + "/text.txt";
    writeFile(path, text);
    const bool valid = findInvalidUtf8(text) == kValidUtf8;

    std::optional<RegExp> forLines;
    std::optional<RegExp> forText;
    try {
        forLines.emplace(pattern, flags, RegExpSubject::lines);
        forText.emplace(pattern, flags, RegExpSubject::text);
    } catch (const RegExpError&) {
        return 0;
    }
    for (const std::string& literal : forLines->requiredLiterals()) {
        checkLiteralKernels(once, literal, flags.ignoreCase);
        if (flags.ignoreCase) checkLiteralKernels(once, literal, false);
    }
    checkRunFinder(once, forLines->requiredRun());
    // A run of the bytes of a piece of the text itself, so that the finder also meets runs that
    // occur.
    ByteRun pieceRun;
    for (const char c : piece) {
        if (static_cast<unsigned char>(c) < pieceRun.bytes.size()) pieceRun.bytes.set(static_cast<unsigned char>(c));
    }
    pieceRun.length = 1 + bits % 5;
    checkRunFinder(once, pieceRun);

    if (!valid) {
        for (const bool lineByLine : {true, false}) {
            if (searchFile(path, lineByLine ? *forLines : *forText, lineByLine, true, "").outcome !=
                FileSearchOutcome::readFailed) {
                fail("a text that is not UTF-8 was searched");
            }
        }
        if (searchFile(path, *forLines, true, true, "", 1 + text.size() / 5).outcome != FileSearchOutcome::readFailed) {
            fail("a text that is not UTF-8 was searched in parts");
        }
        return 0;
    }

    RegExpMatcher matcher(*forText);
    const std::vector<std::string_view> lines = plainLines(text);
    std::vector<bool> matched;
    const std::optional<std::string> expected = plainLineOutput(lines, matcher, matched);
    if (expected) {
        checkLiteralsInMatchingLines(*forLines, lines, matched);
        checkRunInMatchingLines(*forLines, lines, matched);
        for (const bool withLiterals : {false, true}) {
            const SearchResult result = searchFile(path, *forLines, true, withLiterals, "");
            if (result.outcome == FileSearchOutcome::readFailed) continue;  // a match limit on a block
            if (result.output != *expected) {
                fail(std::string("line-by-line search ") + (withLiterals ? "with" : "without") +
                     " the literals reports other lines than matching each line alone");
            }
        }
        const SearchResult inParts = searchFile(path, *forLines, true, true, "", 1 + text.size() / (1 + bits % 9));
        if (inParts.outcome == FileSearchOutcome::done && inParts.output != *expected) {
            fail("line-by-line search in parts reports other lines than matching each line alone");
        }
        if (replacing) checkReplacement(directory, text, lines, matcher, *forLines);
    }

    MatchSpan span;
    const MatchStatus whole = matcher.find(text, 0, span);
    const SearchResult result = searchFile(path, *forText, false, false, "");
    if (whole != MatchStatus::failed && result.outcome == FileSearchOutcome::done) {
        const bool reported = !result.output.empty();
        if (reported != (whole == MatchStatus::found && !text.empty())) {
            fail("whole-text search and a match of the whole text disagree");
        }
    }
    return 0;
}
