// Search lines: formatted in place, buffered by runs, replayed in the order they were written.
#include "engine/search/search_output.h"

#include <charconv>

namespace qz {

namespace {
constexpr std::size_t kFirstText = 1024;                 // room for the lines of most files at once
constexpr std::size_t kKeptText = std::size_t{1} << 20;  // past this the memory goes back
}  // namespace

void appendMatchLine(std::string& out, std::uint64_t lineNumber, std::string_view label, std::string_view text,
                     std::string_view path) {
    char number[24];
    const auto [numberEnd, error] = std::to_chars(number, number + sizeof number, lineNumber);
    out.append("i, L:").append(number, numberEnd).append(label).append(text).append(", F:").append(path);
}

void LoggerOutput::matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                             std::string_view path) {
    m_line.clear();
    appendMatchLine(m_line, lineNumber, label, text, path);
    m_logger.writeLine(m_line);
}

void BufferedOutput::reserveFirst() {
    if (m_text.capacity() < kFirstText) {
        m_text.reserve(kFirstText);
        m_runs.reserve(4);
    }
}

void BufferedOutput::endWrittenLine() {
    m_text += '\n';
    if (!m_runs.empty() && m_runs.back().kind == Kind::write) {
        m_runs.back().end = m_text.size();
    } else {
        m_runs.push_back({Kind::write, m_text.size()});
    }
}

void BufferedOutput::writeLine(std::string_view text) {
    reserveFirst();
    m_text.append(text);
    endWrittenLine();
}

void BufferedOutput::matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                               std::string_view path) {
    reserveFirst();
    appendMatchLine(m_text, lineNumber, label, text, path);
    endWrittenLine();
}

void BufferedOutput::addSingle(Kind kind, std::string_view text) {
    reserveFirst();
    m_text.append(text).push_back('\n');
    m_runs.push_back({kind, m_text.size()});
}

void BufferedOutput::clear() {
    if (m_text.capacity() > kKeptText) {
        std::string().swap(m_text);
        std::vector<Run>().swap(m_runs);
    }
    m_text.clear();
    m_runs.clear();
}

void BufferedOutput::replay(ToolLogger& logger) const {
    const std::string_view all = m_text;
    std::size_t begin = 0;
    for (const Run& run : m_runs) {
        const std::string_view lines = all.substr(begin, run.end - begin);
        begin = run.end;
        switch (run.kind) {
        case Kind::write: logger.writeLines(lines); break;
        case Kind::detail: logger.detailLine(lines.substr(0, lines.size() - 1)); break;
        case Kind::error: logger.errorLine(lines.substr(0, lines.size() - 1)); break;
        }
    }
}

}  // namespace qz
