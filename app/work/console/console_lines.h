// The lines of the console as a view shows them: the buffer's blocks it has been given, shared with
// the buffer rather than copied, and the offsets where its lines start, found a bounded slice at a
// time so that a long run's text reaches the screen without stopping the event loop.
#pragma once

#include "engine/loggers/sink_logger.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

class ConsoleLines {
public:
    // Takes the text the buffer reports as new; a restarted update drops the lines held so far.
    void take(const qz::TextBuffer::Update& update);
    // Finds the line starts in at most `maxBytes` more of the taken text; true while some is left.
    bool index(std::size_t maxBytes);
    bool indexed() const { return m_indexed == m_length; }

    // The lines found so far; a last line without its line feed counts once its bytes are indexed.
    std::size_t lineCount() const;
    // Line `i` without its line feed (and a carriage return before it).
    std::string line(std::size_t i) const;
    // The byte length of the longest line found so far.
    std::size_t longestLine() const { return m_longest; }
    // The indexed text, as one copy.
    std::string text() const;
    // How many bytes of the taken text have been searched for line starts.
    std::size_t indexedLength() const { return m_indexed; }

private:
    const char* at(std::size_t offset) const;
    std::string bytes(std::size_t from, std::size_t to) const;
    void noteLine(std::size_t begin, std::size_t end);

    std::vector<qz::TextBuffer::Block> m_blocks;
    std::size_t m_length = 0;   // bytes taken
    std::size_t m_indexed = 0;  // bytes searched for line feeds
    // The start of every line found; the first line starts at 0.
    std::vector<std::size_t> m_starts{0};
    std::size_t m_longest = 0;
};

}  // namespace qv
