/*
 * Keeps the console text as the buffer's own blocks and finds its line starts incrementally. take
 * replaces blocks from the update's first block on and sets the total length. index then scans at
 * most maxBytes more for line feeds, appending each next line's start and tracking the longest
 * line. line and text read only the indexed part, copying across block ends, so callers take and
 * then call index until it returns false.
 */
#include "work/console/console_lines.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

constexpr std::size_t kBlock = qz::TextBuffer::kBlockSize;

}  // namespace

void ConsoleLines::take(const qz::TextBuffer::Update& update)
{
    // A restart clears the blocks, the line starts (back to the single start 0) and the
    // longest-line length together.
    if (update.restarted) {
        // Given up with their memory, not kept for the next text.
        std::vector<qz::TextBuffer::Block>().swap(m_blocks);
        m_length = 0;
        m_indexed = 0;
        std::vector<std::size_t>{0}.swap(m_starts);
        m_longest = 0;
    }
    // The first block given may be the one held last, grown since.
    m_blocks.resize(std::min(m_blocks.size(), update.firstBlock));
    m_blocks.insert(m_blocks.end(), update.blocks.begin(), update.blocks.end());
    m_length = update.end.length;
}

const char* ConsoleLines::at(std::size_t offset) const
{
    // Offset b*kBlock+r lies r bytes into block b.
    return m_blocks[offset / kBlock].get() + offset % kBlock;
}

bool ConsoleLines::index(std::size_t maxBytes)
{
    // The scan stops at the taken length or after maxBytes more, whichever comes first.
    const std::size_t stop = std::min(m_length, m_indexed + maxBytes);
    while (m_indexed < stop) {
        // One block at a time: a line feed search never crosses a block's end.
        const std::size_t blockEnd = std::min(stop, (m_indexed / kBlock + 1) * kBlock);
        const char* begin = at(m_indexed);
        const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', blockEnd - m_indexed));
        if (!feed) {
            m_indexed = blockEnd;
            continue;
        }
        const std::size_t end = m_indexed + static_cast<std::size_t>(feed - begin);
        // The line ends before its feed, so its length excludes the '\n'; the next line starts
        // just past it.
        noteLine(m_starts.back(), end);
        m_starts.push_back(end + 1);
        m_indexed = end + 1;
    }
    return m_indexed < m_length;
}

void ConsoleLines::noteLine(std::size_t begin, std::size_t end)
{
    m_longest = std::max(m_longest, end - begin);
}

std::size_t ConsoleLines::lineCount() const
{
    // For "a\nb" fully indexed, starts are {0,2} and 3 > 2, giving 2 lines; "a\n" gives starts
    // {0,2} with 2 indexed, so 1 line.
    const bool openLine = m_indexed > m_starts.back();
    return m_starts.size() - 1 + (openLine ? 1 : 0);
}

std::string ConsoleLines::bytes(std::size_t from, std::size_t to) const
{
    std::string text;
    text.reserve(to - from);
    while (from < to) {
        // n bytes run to the end of the current block or to `to`.
        const std::size_t n = std::min(to, (from / kBlock + 1) * kBlock) - from;
        text.append(at(from), n);
        from += n;
    }
    return text;
}

std::string ConsoleLines::line(std::size_t i) const
{
    if (i >= lineCount())
        return {};
    const std::size_t begin = m_starts[i];
    // The last, open line ends where indexing has reached.
    std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] - 1 : m_indexed;
    std::string text = bytes(begin, end);
    // This strips the '\r' of a CRLF ending.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

std::string ConsoleLines::text() const
{
    return bytes(0, m_indexed);
}

}  // namespace qv
