// Search lines: formatted straight into their buffer, kept in runs, replayed in the order they
// were written.
#include "engine/search/search_output.h"

#include <charconv>
#include <cstring>

namespace qz {

namespace {

constexpr std::string_view kMatchHead = "i, L:";
constexpr std::string_view kPathHead = ", F:";

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

}  // namespace

void appendMatchLine(std::string& out, std::uint64_t lineNumber, std::string_view label, std::string_view text,
                     std::string_view path) {
    char number[24];
    const auto [numberEnd, error] = std::to_chars(number, number + sizeof number, lineNumber);
    out.append(kMatchHead).append(number, numberEnd).append(label).append(text).append(kPathHead).append(path);
}

void LoggerOutput::matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                             std::string_view path) {
    m_line.clear();
    appendMatchLine(m_line, lineNumber, label, text, path);
    m_logger.writeLine(m_line);
}

BufferedOutput::BufferedOutput()
    : m_ownChunks(std::make_unique<TextChunkPool>([] { return std::make_unique_for_overwrite<TextChunk>(); })),
      m_chunks(*m_ownChunks) {}

BufferedOutput::~BufferedOutput() { clear(); }

char* BufferedOutput::room(std::size_t size) {
    m_lineInSpace = true;
    if (m_spaceSize - m_filled >= size) return m_space + m_filled;
    m_runEnded = true;
    if (size > TextChunk::kSize) {
        m_lineInSpace = false;
        m_longLines.push_back(std::make_unique_for_overwrite<char[]>(size));
        return m_longLines.back().get();
    }
    m_used.push_back(m_chunks.take());
    m_space = m_used.back()->data;
    m_spaceSize = TextChunk::kSize;
    m_filled = 0;
    return m_space;
}

void BufferedOutput::added(Kind kind, const char* line, std::size_t size) {
    if (m_lineInSpace) m_filled += size;
    const bool continues = kind == Kind::write && !m_runEnded && !m_runs.empty() && m_runs.back().kind == Kind::write;
    m_runEnded = !m_lineInSpace;
    if (continues) {
        m_runs.back().size += size;
    } else {
        m_runs.push_back({kind, line, size});
    }
}

void BufferedOutput::addLine(Kind kind, std::string_view text) {
    const std::size_t size = text.size() + 1;
    char* line = room(size);
    *put(line, text) = '\n';
    added(kind, line, size);
}

void BufferedOutput::writeLine(std::string_view text) { addLine(Kind::write, text); }

void BufferedOutput::matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                               std::string_view path) {
    char number[24];
    const auto [numberEnd, error] = std::to_chars(number, number + sizeof number, lineNumber);
    const std::string_view digits(number, static_cast<std::size_t>(numberEnd - number));
    const std::size_t size =
        kMatchHead.size() + digits.size() + label.size() + text.size() + kPathHead.size() + path.size() + 1;
    char* const line = room(size);
    char* at = put(put(put(put(put(put(line, kMatchHead), digits), label), text), kPathHead), path);
    *at = '\n';
    added(Kind::write, line, size);
}

void BufferedOutput::clear() {
    for (std::unique_ptr<TextChunk>& chunk : m_used) m_chunks.give(std::move(chunk));
    m_used.clear();
    m_longLines.clear();
    m_runs.clear();
    m_space = m_first;
    m_spaceSize = kFirstSize;
    m_filled = 0;
    m_runEnded = true;
}

void BufferedOutput::replay(ToolLogger& logger) const {
    for (const Run& run : m_runs) {
        const std::string_view lines(run.data, run.size);
        switch (run.kind) {
        case Kind::write: logger.writeLines(lines); break;
        case Kind::detail: logger.detailLine(lines.substr(0, lines.size() - 1)); break;
        case Kind::error: logger.errorLine(lines.substr(0, lines.size() - 1)); break;
        }
    }
}

}  // namespace qz
