// Buffered search lines, replayed in the order they were written.
#include "engine/search/search_output.h"

namespace qz {

namespace {
constexpr std::size_t kFirstText = 1024;          // room for the lines of most files at once
constexpr std::size_t kKeptText = std::size_t{1} << 20;  // past this the memory goes back
}  // namespace

void BufferedOutput::add(Kind kind, std::string_view text) {
    if (m_text.capacity() < kFirstText) {
        m_text.reserve(kFirstText);
        m_lines.reserve(8);
    }
    m_lines.push_back({kind, m_text.size(), text.size()});
    m_text.append(text);
}

void BufferedOutput::clear() {
    if (m_text.capacity() > kKeptText) {
        std::string().swap(m_text);
        std::vector<Line>().swap(m_lines);
    }
    m_text.clear();
    m_lines.clear();
}

void BufferedOutput::replay(ToolLogger& logger) const {
    const std::string_view all = m_text;
    for (const Line& line : m_lines) {
        const std::string_view text = all.substr(line.offset, line.size);
        switch (line.kind) {
        case Kind::write: logger.writeLine(text); break;
        case Kind::detail: logger.detailLine(text); break;
        case Kind::error: logger.errorLine(text); break;
        }
    }
}

}  // namespace qz
