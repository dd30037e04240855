// Reading and matching one file. In line mode the expression (compiled for lines, so it cannot
// match across a line end) runs over a whole block of lines at a time; only the lines it hits
// are looked at one by one, which keeps a search as fast as a scan of the block. The UTF-8 check
// of a block counts its line feeds on the way, 4 KiB at a time, so that the number of a line far
// from the last one numbered is a lookup and a count of less than 4 KiB away.
#include "engine/search/file_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/text/utf8.h"
#include "engine/search/file_parts.h"
#include "engine/search/file_replace.h"
#include "engine/search/line_ends.h"
#include "engine/search/literal_finder.h"

namespace qz {

namespace {

// Buffers grown past these sizes by one file are given back before the next.
constexpr std::size_t kKeptBufferSize = std::size_t{4} << 20;
constexpr std::size_t kKeptTextSize = std::size_t{64} << 20;
// Where a read that goes on to the end of the file stops.
constexpr std::uint64_t kFileEnd = std::numeric_limits<std::uint64_t>::max();
// Parts of a file searched and written before the next ones are searched, so that the lines
// kept for writing stay within this many parts' worth.
constexpr std::size_t kPartsAtOnce = 32;
// Descriptors of directories on the way to the last file a searcher opened, kept for the next.
constexpr std::size_t kCursorDescriptors = 8;
// A required run shorter than this is not searched for: its windows move by little, and most
// lines of ordinary text hold one, so the expression over the whole block is as fast.
constexpr std::size_t kShortestSearchedRun = 4;
// Where lines that hold the required run mostly do not match (the run is common, the rest of the
// expression is not), matching them one at a time costs more than the expression over the
// block: after this many such lines, with more missed than matched, the rest of the file is
// matched by the expression.
constexpr std::uint64_t kRunLinesTried = 64;

// Where in `buffer` the bytes read from `position` of a file are put (below 64). On some
// processors the kernel copies out of the page cache, whose pages start at multiples of 4 KiB,
// about eight times as fast when the destination lies 32 to 63 bytes past the source, counted
// modulo 64, as when it lies 1 to 31 past (12 against 1.5 GB/s on one core of the AMD EPYC family
// 25 in bench/README.md; on its family 26 every place copies alike); 48 is the middle of the fast
// range.
std::size_t readPlace(const char* buffer, std::uint64_t position) {
    constexpr std::uint64_t kPast = 48;
    static_assert(kReadSlack >= 64, "a block may begin up to 63 bytes into its buffer");
    return static_cast<std::size_t>((position + kPast - reinterpret_cast<std::uintptr_t>(buffer)) % 64);
}

// Reads up to `size` bytes at `position` of a file that had `knownSize` bytes when it was
// opened; short only at the end of the file, -1 on an error. A short read at or past the known
// size is the end, which saves asking once more only to be told so.
long readFully(int fd, char* data, std::size_t size, std::uint64_t position, std::uint64_t knownSize) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(position + done));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += static_cast<std::size_t>(n);
        if (done < size && position + done >= knownSize) break;
    }
    return static_cast<long>(done);
}

}  // namespace

FileSearcher::FileSearcher(const SearchPlan& plan)
    : m_plan(plan),
      m_matcher(*plan.regExp),
      m_source(plan.source != nullptr ? *plan.source : m_byPath),
      m_cursor(m_source.baseFd(), kCursorDescriptors) {
    for (const std::string& literal : plan.literals) m_finders.emplace_back(literal, plan.caselessLiterals);
    if (m_finders.empty() && plan.run.length >= kShortestSearchedRun) m_runFinder.emplace(plan.run);
}

void FileSearcher::start(const std::string& path, const std::string& shownPath) {
    m_path = path;
    m_shownPath = shownPath;
    m_replaced = false;
    m_matchFailed = false;
    m_matchedLines = 0;
    m_runLines = 0;
    m_runMisses = 0;
    m_content.clear();
    m_lineNumber = 1;
    m_begin = 0;
    m_partEnd = kFileEnd;
}

FileSearchOutcome FileSearcher::search(const std::string& path, const std::string& shownPath, SearchOutput& out,
                                       std::uint64_t sizeLimit) {
    start(path, shownPath);
    SourceFile file;
    if (std::string error = m_source.openForReading(path, m_cursor, file); !error.empty()) {
        fail(out, error);
        return FileSearchOutcome::readFailed;
    }
    const struct stat& status = file.status;
    m_fileSize = static_cast<std::uint64_t>(status.st_size);
    if (m_fileSize > sizeLimit) return FileSearchOutcome::tooLarge;
    const bool inParts =
        m_plan.lineByLine && !m_plan.replacing && m_plan.parts != nullptr && m_fileSize >= 2 * m_plan.parts->partSize;
    const bool read = !m_plan.lineByLine ? searchText(file.fd.get(), out)
                      : inParts          ? searchInParts(file.fd.get(), out)
                                         : searchLines(file.fd.get(), out);
    FileSearchOutcome outcome = outcomeOfRead(read);
    if (read && m_plan.replacing && m_replaced) {
        const std::string error = replaceSourceFile(m_source, m_cursor, path, status, m_content);
        if (!error.empty()) {
            out.detailLine("d, " + m_plan.action + ", file replace:" + m_shownPath);
            out.errorLine("e, " + m_plan.action + ", error. " + error);
            outcome = FileSearchOutcome::replaceFailed;
        }
    }
    m_content.clear();
    releaseLargeBuffers();
    return outcome;
}

FileSearchOutcome FileSearcher::searchPart(int fd, std::uint64_t fileSize, const FilePart& part,
                                           const std::string& path, const std::string& shownPath,
                                           std::uint64_t firstLine, SearchOutput& out, std::uint64_t& lineEnds) {
    start(path, shownPath);
    m_fileSize = fileSize;
    m_begin = part.begin;
    if (!part.last) m_partEnd = part.end;
    m_lineNumber = firstLine;
    const bool read = searchLines(fd, out);
    lineEnds = m_lineNumber - firstLine;
    releaseLargeBuffers();
    return outcomeOfRead(read);
}

// The parts are searched a round at a time. The thread that searches the file takes the parts of
// a round from the front and writes their lines straight on, with the file's line numbers; other
// threads that help take them from the back and keep their lines, which are written once the
// round has ended. So a file nobody helps with costs what a search in one piece costs. From a
// part that cannot be read or decoded on, nothing more is searched in parts: the failure is
// reported as a search in one piece from that part's start reports it, after the lines before.
bool FileSearcher::searchInParts(int fd, SearchOutput& out) {
    const std::vector<FilePart> parts = cutIntoParts(fd, m_fileSize, m_plan.parts->partSize);
    if (parts.size() < 2) return searchLines(fd, out);
    const std::size_t round = std::min(parts.size(), kPartsAtOnce);
    // Kept from file to file, so that the kept lines go to memory touched before.
    std::vector<PartFound>& kept = m_partsFound;
    if (kept.size() < round) kept.resize(round);
    std::vector<std::atomic<bool>> taken(round);
    ReusePool<FileSearcher>& searchers = *m_plan.parts->searchers;
    const std::thread::id searching = std::this_thread::get_id();
    std::uint64_t nextLine = 1;  // the number of the first line of the next part written
    for (std::size_t first = 0; first < parts.size(); first += round) {
        const std::size_t count = std::min(round, parts.size() - first);
        for (std::size_t i = 0; i < count; ++i) taken[i].store(false, std::memory_order_relaxed);
        std::size_t front = 0;  // the parts [0, front) are this thread's
        bool failed = false;    // in one of them, whose lines and failure are written
        // Each call takes a part from its end of the round, so the index it is given is not used.
        m_plan.parts->share(count, [&](std::size_t) {
            const ReusePool<FileSearcher>::Lent searcher = searchers.take();
            if (std::this_thread::get_id() == searching) {
                while (front < count && taken[front].exchange(true)) ++front;
                if (front < count && !failed) {
                    std::uint64_t lineEnds = 0;
                    const FileSearchOutcome outcome = searcher->searchPart(fd, m_fileSize, parts[first + front], m_path,
                                                                           m_shownPath, nextLine, out, lineEnds);
                    failed = outcome != FileSearchOutcome::done;
                    if (outcome == FileSearchOutcome::matchFailed) m_matchFailed = true;
                    nextLine += lineEnds;
                }
                ++front;
            } else {
                std::size_t back = count;
                while (back > 0 && taken[back - 1].exchange(true)) --back;
                if (back > 0) {
                    PartFound& part = kept[back - 1];
                    part.lines.clear();
                    part.outcome = searcher->searchPart(fd, m_fileSize, parts[first + back - 1], m_path, m_shownPath, 1,
                                                        part.lines, part.lineEnds);
                }
            }
            searchers.give(searcher);
        });
        if (failed) return false;
        for (std::size_t i = std::min(front, count); i < count; ++i) {
            if (kept[i].outcome != FileSearchOutcome::done) {
                start(m_path, m_shownPath);
                m_begin = parts[first + i].begin;
                m_lineNumber = nextLine;
                return searchLines(fd, out);
            }
            kept[i].lines.replay(out, nextLine - 1);
            nextLine += kept[i].lineEnds;
        }
    }
    return true;
}

FileSearchOutcome FileSearcher::outcomeOfRead(bool read) const {
    if (read) return FileSearchOutcome::done;
    return m_matchFailed ? FileSearchOutcome::matchFailed : FileSearchOutcome::readFailed;
}

bool FileSearcher::failMatch(SearchOutput& out) {
    m_matchFailed = true;
    return fail(out, m_matcher.error() + " in " + m_path);
}

bool FileSearcher::fail(SearchOutput& out, const std::string& error) {
    m_content.clear();
    out.detailLine("d, " + m_plan.action + ", file listen:" + m_shownPath);
    out.errorLine("e, " + m_plan.action + ", error. " + error);
    return false;
}

void FileSearcher::releaseLargeBuffers() {
    if (m_bufferSize > kKeptBufferSize) {
        m_grown.reset();
        m_buffer = nullptr;
        m_bufferSize = 0;
    }
    if (m_text.capacity() > kKeptTextSize) std::string().swap(m_text);
    std::size_t partsKept = 0;
    for (const PartFound& part : m_partsFound) partsKept += part.lines.capacity();
    if (partsKept > kKeptTextSize) std::vector<PartFound>().swap(m_partsFound);
    if (m_content.capacity() > kKeptTextSize) std::string().swap(m_content);
}

// Buffers are left uninitialised: reads fill them before anything looks at them.
void FileSearcher::useBlock() {
    if (m_block == nullptr) {
        if (m_plan.readBlocks != nullptr) {
            m_block = m_plan.readBlocks->take();
        } else {
            m_ownBlock = std::make_unique_for_overwrite<char[]>(kSearchBlockSize + kReadSlack);
            m_block = m_ownBlock.get();
        }
    }
    m_buffer = m_block;
    m_bufferSize = kSearchBlockSize;
}

void FileSearcher::growBuffer(std::size_t size, std::size_t keep) {
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(size + kReadSlack);
    if (keep > 0) std::memcpy(grown.get(), m_buffer, keep);
    m_grown = std::move(grown);
    m_buffer = m_grown.get();
    m_bufferSize = size;
}

bool FileSearcher::searchLines(int fd, SearchOutput& out) {
    if (m_bufferSize < kSearchBlockSize) useBlock();
    std::uint64_t offset = m_begin;                   // of the block's first byte in the file
    std::size_t start = readPlace(m_buffer, offset);  // of the block's first byte in m_buffer
    std::size_t filled = 0;
    bool atEnd = false;
    // A part that is not the file's last ends after a line end: the line ends after its last
    // match are counted too, for the parts after it.
    const bool endsFile = m_partEnd == kFileEnd;
    // The block takes up to m_bufferSize bytes from `start`, within the buffer's slack; reads
    // are of the same sizes at the same places wherever the block begins.
    for (;;) {
        char* const data = m_buffer + start;
        const std::size_t room = m_bufferSize;
        if (!atEnd) {
            const std::uint64_t at = offset + filled;
            const std::size_t want =
                endsFile ? room - filled
                         : static_cast<std::size_t>(std::min<std::uint64_t>(room - filled, m_partEnd - at));
            const long n = readFully(fd, data + filled, want, at, endsFile ? m_fileSize : m_partEnd);
            if (n < 0) return fail(out, "cannot read " + m_path + ": " + std::strerror(errno));
            filled += static_cast<std::size_t>(n);
            atEnd =
                static_cast<std::size_t>(n) < want || (!endsFile && at + static_cast<std::uint64_t>(n) >= m_partEnd);
        }
        if (filled == 0) return true;
        // A block ends after its last line end; a "\r" at the very end may be half of "\r\n".
        std::size_t cut = filled;
        if (!atEnd) {
            const std::size_t limit = data[filled - 1] == '\r' ? filled - 1 : filled;
            cut = lineStartBefore(data, 0, limit, true);
            if (cut == 0) {  // one line fills the buffer
                growBuffer(m_bufferSize * 2, start + filled);
                const std::size_t grownStart = readPlace(m_buffer, offset);
                std::memmove(m_buffer + grownStart, m_buffer + start, filled);
                start = grownStart;
                continue;
            }
        }
        const std::string_view block(data, cut);
        const std::size_t invalidAt = findInvalidUtf8CountingFeeds(block, m_feeds);
        if (invalidAt != kValidUtf8) {
            return fail(out, "invalid UTF-8 at byte " + std::to_string(offset + invalidAt) + " of " + m_path);
        }
        if (!scanBlock(block, endsFile && atEnd && cut == filled, out)) return false;
        offset += cut;
        filled -= cut;
        if (atEnd && filled == 0) return true;
        // The rest of the last line goes where the read after it is copied fastest.
        const std::size_t next = readPlace(m_buffer, offset);
        std::memmove(m_buffer + next, data + cut, filled);
        start = next;
    }
}

// Only the lines that hold one of the literals (or the required run) can match: find them with
// a plain text search and match each alone.
bool FileSearcher::scanBlockForCandidates(std::string_view block, bool last, SearchOutput& out) {
    const char* data = block.data();
    const std::size_t size = block.size();
    std::vector<std::size_t>& next = m_literalPositions;
    next.clear();
    for (const LiteralFinder& finder : m_finders) next.push_back(finder.find(block, 0));
    std::size_t position = 0;
    while (position < size) {
        std::size_t candidate = std::string_view::npos;
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (next[i] < position) next[i] = m_finders[i].find(block, position);
            candidate = std::min(candidate, next[i]);
        }
        if (m_runFinder) {
            if (m_runLines >= kRunLinesTried && 2 * m_runMisses > m_runLines) {
                return scanBlockByExpression(block, position, last, out);
            }
            candidate = m_runFinder->find(block, position);
        }
        if (candidate == std::string_view::npos) break;
        const std::size_t start = lineStartBefore(data, position, candidate, true);
        m_lineNumber += lineEndsBetween(block, position, start);
        keepLines(block.substr(position, start - position), false);
        const std::size_t end = lineEndFrom(data, start, size, true);
        const std::uint64_t matchedBefore = m_matchedLines;
        if (!handleLine(block.substr(start, end - start), false, out)) return false;
        ++m_runLines;
        if (m_matchedLines == matchedBefore) ++m_runMisses;
        position = nextLineStart(data, end, size);
        ++m_lineNumber;
    }
    if (position < size) finishBlock(block, position, last);
    return true;
}

bool FileSearcher::scanBlock(std::string_view block, bool last, SearchOutput& out) {
    if (!m_finders.empty() || m_runFinder) return scanBlockForCandidates(block, last, out);
    return scanBlockByExpression(block, 0, last, out);
}

// The block from `position` (a line start) on, matched by the expression over the whole of it.
bool FileSearcher::scanBlockByExpression(std::string_view block, std::size_t position, bool last, SearchOutput& out) {
    const char* data = block.data();
    const std::size_t size = block.size();
    while (position < size) {
        MatchSpan span;
        const MatchStatus status = m_matcher.find(block, position, span);
        if (status == MatchStatus::failed) return failMatch(out);
        if (status == MatchStatus::none) break;
        // An empty match between "\r" and "\n" belongs to the line that "\r\n" ends.
        const bool insideLineEnd =
            span.begin > 0 && span.begin < size && data[span.begin - 1] == '\r' && data[span.begin] == '\n';
        const std::size_t probe = insideLineEnd ? span.begin - 1 : span.begin;
        const std::size_t start = lineStartBefore(data, position, probe, true);
        if (start >= size) break;  // an empty match after the last line end: no line there
        m_lineNumber += lineEndsBetween(block, position, start);
        keepLines(block.substr(position, start - position), false);
        const std::size_t end = lineEndFrom(data, start, size, true);
        // A match that lies within the line is a match of the line alone; any other one (an
        // empty match at a line end) is checked against the line alone.
        const bool knownMatch = !insideLineEnd && span.end <= end;
        if (!handleLine(block.substr(start, end - start), knownMatch, out)) return false;
        position = nextLineStart(data, end, size);
        ++m_lineNumber;
    }
    if (position < size) finishBlock(block, position, last);
    return true;
}

bool FileSearcher::handleLine(std::string_view content, bool knownMatch, SearchOutput& out) {
    if (!m_plan.replacing) {
        if (!knownMatch) {
            MatchSpan span;
            const MatchStatus status = m_matcher.find(content, 0, span);
            if (status == MatchStatus::failed) return failMatch(out);
            if (status == MatchStatus::none) return true;
        }
        writeMatchLine(", I:", content, out);
        return true;
    }
    const std::size_t before = m_content.size();
    const MatchStatus status = m_matcher.replaceAll(content, m_plan.replacement, m_content);
    if (status == MatchStatus::failed) return failMatch(out);
    if (status == MatchStatus::found) {
        m_replaced = true;
        writeMatchLine(", O:", std::string_view(m_content).substr(before), out);
    }
    m_content += '\n';
    return true;
}

void FileSearcher::writeMatchLine(std::string_view label, std::string_view text, SearchOutput& out) {
    ++m_matchedLines;
    out.matchLine(m_lineNumber, label, text, m_shownPath);
}

// The lines after the last match of a block: counted (unless no line follows them), and kept
// with a replacement.
void FileSearcher::finishBlock(std::string_view block, std::size_t position, bool endsFile) {
    if (!endsFile) m_lineNumber += lineEndsBetween(block, position, block.size());
    keepLines(block.substr(position), endsFile);
}

// The line ends in [from, to) of the block being scanned, a range of whole lines: taken from the
// check's table of line feeds where the block holds no carriage return, counted with them where
// it does.
std::uint64_t FileSearcher::lineEndsBetween(std::string_view block, std::size_t from, std::size_t to) const {
    const char* data = block.data();
    if (m_feeds.sawCarriageReturn) return countLineEnds(data + from, data + to, true);
    if (to - from < kFeedChunk) return countLineEnds(data + from, data + to, false);
    return feedsBefore(block, to) - feedsBefore(block, from);
}

// The line feeds of the block being scanned before `position`.
std::uint64_t FileSearcher::feedsBefore(std::string_view block, std::size_t position) const {
    const std::size_t chunk = position / kFeedChunk;
    return m_feeds.before[chunk] + countLineEnds(block.data() + chunk * kFeedChunk, block.data() + position, false);
}

// With a replacement, lines without a match go into the new content unchanged, each ended by
// "\n" whatever ended it before.
void FileSearcher::keepLines(std::string_view lines, bool endsFile) {
    if (!m_plan.replacing || lines.empty()) return;
    if (std::memchr(lines.data(), '\r', lines.size()) == nullptr) {
        m_content.append(lines);
        if (endsFile && lines.back() != '\n') m_content += '\n';
        return;
    }
    const char* data = lines.data();
    std::size_t position = 0;
    while (position < lines.size()) {
        const std::size_t end = lineEndFrom(data, position, lines.size(), true);
        m_content.append(data + position, end - position);
        m_content += '\n';
        position = nextLineStart(data, end, lines.size());
    }
}

bool FileSearcher::searchText(int fd, SearchOutput& out) {
    m_text.resize(static_cast<std::size_t>(m_fileSize) + 1);
    std::size_t filled = 0;
    for (;;) {
        const long n = readFully(fd, m_text.data() + filled, m_text.size() - filled, filled, m_fileSize);
        if (n < 0) return fail(out, "cannot read " + m_path + ": " + std::strerror(errno));
        filled += static_cast<std::size_t>(n);
        if (filled < m_text.size()) break;
        m_text.resize(m_text.size() * 2);  // the file grew since it was listed
    }
    m_text.resize(filled);
    const std::size_t invalid = findInvalidUtf8(m_text);
    if (invalid != kValidUtf8) {
        return fail(out, "invalid UTF-8 at byte " + std::to_string(invalid) + " of " + m_path);
    }
    if (m_text.empty()) return true;  // an empty file has no text to match
    if (!m_plan.replacing) {
        MatchSpan span;
        const MatchStatus status = m_matcher.find(m_text, 0, span);
        if (status == MatchStatus::failed) return failMatch(out);
        if (status == MatchStatus::found) out.writeLine("i, L:1, I:......, F:" + m_shownPath);
        return true;
    }
    const MatchStatus status = m_matcher.replaceAll(m_text, m_plan.replacement, m_content);
    if (status == MatchStatus::failed) return failMatch(out);
    if (status == MatchStatus::found) {
        m_replaced = true;
        out.writeLine("i, L:1, O:" + m_content + ", F:" + m_shownPath);
    }
    return true;
}

}  // namespace qz
