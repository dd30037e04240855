// Parts of a file and their lines.
#include "engine/search/file_parts.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qz {

namespace {

// How far a cut looks for the end of the line it falls in.
constexpr std::uint64_t kLongestCutLine = std::uint64_t{64} << 10;

// none covers both "no feed in the range" and a file that ended before the range did.
enum class Probe { found, none, failed };

// The position of the first "\n" in [from, to) of the file, read a page at a time.
Probe findLineFeed(int fd, std::uint64_t from, std::uint64_t to, std::uint64_t& at) {
    char page[4096];
    while (from < to) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof page, to - from));
        const ssize_t n = ::pread(fd, page, want, static_cast<off_t>(from));
        // A read interrupted by a signal is retried at the same position.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Probe::failed;
        if (n == 0) return Probe::none;
        if (const void* feed = std::memchr(page, '\n', static_cast<std::size_t>(n))) {
            // The page starts at file offset `from`, so a feed at index 10 of a page read from
            // 8192 gives 8202.
            at = from + static_cast<std::uint64_t>(static_cast<const char*>(feed) - page);
            return Probe::found;
        }
        from += static_cast<std::uint64_t>(n);
    }
    return Probe::none;
}

}  // namespace

std::vector<FilePart> cutIntoParts(int fd, std::uint64_t size, std::uint64_t partSize) {
    std::vector<FilePart> parts;
    std::uint64_t begin = 0;
    std::uint64_t place = partSize;  // where the next cut is looked for
    // A partSize of 0 skips the loop, leaving one part over the whole file.
    while (partSize > 0 && place < size) {
        std::uint64_t feed = 0;
        // The search starts one byte before the place, so a feed just before it cuts exactly
        // there: partSize 100 and "\n" at byte 99 give the part [0, 100) and the next place 200.
        const Probe probe = findLineFeed(fd, place - 1, std::min(size, place - 1 + kLongestCutLine), feed);
        // A read error drops any parts already cut.
        if (probe == Probe::failed) return {FilePart{0, size, true}};
        if (probe == Probe::none) {
            // Begin stays put, so the part being built grows by another partSize.
            place += partSize;
            continue;
        }
        // A feed at the last byte would leave an empty last part, so the rest stays in it.
        if (feed + 1 >= size) break;
        parts.push_back({begin, feed + 1, false});
        begin = feed + 1;
        place = begin + partSize;
    }
    parts.push_back({begin, size, true});
    return parts;
}

void PartLines::matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                          std::string_view path) {
    // The path is set only when this is the first line kept since clear(); replay gives every
    // match line this one path.
    if (m_lines.empty()) m_path.assign(path);
    add(Kind::match, lineNumber, label, text);
}

void PartLines::add(Kind kind, std::uint64_t number, std::string_view label, std::string_view text) {
    // Offsets into m_text, not pointers, so that appending later lines may move its memory freely.
    m_lines.push_back({kind, number, m_text.size(), label.size(), text.size()});
    m_text.append(label).append(text);
}

void PartLines::replay(SearchOutput& out, std::uint64_t lineOffset) const {
    for (const Line& line : m_lines) {
        const std::string_view label(m_text.data() + line.begin, line.labelSize);
        const std::string_view text(m_text.data() + line.begin + line.labelSize, line.size);
        switch (line.kind) {
        case Kind::write:
            out.writeLine(text);
            break;
        case Kind::match:
            out.matchLine(line.number + lineOffset, label, text, m_path);
            break;
        case Kind::detail:
            out.detailLine(text);
            break;
        case Kind::error:
            out.errorLine(text);
            break;
        }
    }
}

// m_path is left as it is; the next first match line sets it again.
void PartLines::clear() {
    m_text.clear();
    m_lines.clear();
}

}  // namespace qz
