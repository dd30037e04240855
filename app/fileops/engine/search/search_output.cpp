// Search lines: formatted straight into their buffer, kept in runs, replayed in the order they
// were written.
#include "engine/search/search_output.h"

#include <charconv>
#include <cstring>

namespace qz {

namespace {

// The fixed parts around the number and the path, nine bytes of every match line.
constexpr std::string_view kMatchHead = "i, L:";
constexpr std::string_view kPathHead = ", F:";

// Copies `text` to `at` with no terminator and returns the byte after it, so writes can be
// chained.
char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// A match line, "i, L:<number><label><text>, F:<path>", measured and written in this one place.
class MatchLine {
public:
    MatchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text, std::string_view path)
        : m_label(label), m_text(text), m_path(path) {
        // A uint64_t has at most 20 decimal digits, so the number always fits in the 24 bytes and
        // the error result is not checked.
        const auto [numberEnd, error] = std::to_chars(m_number, m_number + sizeof m_number, lineNumber);
        m_digits = static_cast<std::size_t>(numberEnd - m_number);
    }
    std::size_t size() const {
        return kMatchHead.size() + m_digits + m_label.size() + m_text.size() + kPathHead.size() + m_path.size();
    }
    // Writes the line at `at` (room for size() bytes); returns the end.
    char* writeTo(char* at) const {
        at = put(at, kMatchHead);
        at = put(at, {m_number, m_digits});
        at = put(at, m_label);
        at = put(at, m_text);
        at = put(at, kPathHead);
        return put(at, m_path);
    }

private:
    char m_number[24];
    std::size_t m_digits;
    std::string_view m_label;
    std::string_view m_text;
    std::string_view m_path;
};

}  // namespace

void appendMatchLine(std::string& out, std::uint64_t lineNumber, std::string_view label, std::string_view text,
                     std::string_view path) {
    const MatchLine line(lineNumber, label, text, path);
    const std::size_t start = out.size();
    // Grows the string once to the exact size and writes in place, so no temporary strings are
    // built.
    out.resize(start + line.size());
    line.writeTo(out.data() + start);
}

void LoggerOutput::matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                             std::string_view path) {
    // Clearing keeps the capacity, so later lines of similar length make no allocation.
    m_line.clear();
    appendMatchLine(m_line, lineNumber, label, text, path);
    m_line += '\n';
    m_logger.writeLines(m_line);
}

// m_ownChunks is declared before m_chunks, so the pool already exists when the reference binds to
// it.
BufferedOutput::BufferedOutput() : m_ownChunks(std::make_unique<PiecePool>(kTextChunkSize)), m_chunks(*m_ownChunks) {}

// The chunks go back to their pool, which must still be alive at this point.
BufferedOutput::~BufferedOutput() { clear(); }

char* BufferedOutput::room(std::size_t size) {
    m_lineInSpace = true;
    // Lines are appended to the current space while they fit.
    if (m_spaceSize - m_filled >= size) return m_space + m_filled;
    // Any new memory ends the current run, because a run must be one contiguous piece.
    m_runEnded = true;
    if (size > m_chunks.pieceSize()) {
        // m_space is left as it was, so the next short line can still use the rest of the current
        // space, but in a new run.
        m_lineInSpace = false;
        m_longLines.push_back(std::make_unique_for_overwrite<char[]>(size));
        return m_longLines.back().get();
    }
    // The unused tail of the previous space is abandoned.
    m_used.push_back(m_chunks.take());
    m_space = m_used.back();
    m_spaceSize = m_chunks.pieceSize();
    m_filled = 0;
    return m_space;
}

void BufferedOutput::added(Kind kind, const char* line, std::size_t size) {
    if (m_lineInSpace) m_filled += size;
    // Only written lines merge; the other kinds keep one line per run because replay hands each to
    // a one-line logger call. Two 30-byte match lines in m_first make one run of 60 bytes.
    const bool continues = kind == Kind::write && !m_runEnded && !m_runs.empty() && m_runs.back().kind == Kind::write;
    // After a line in memory of its own, the next line must start a new run.
    m_runEnded = !m_lineInSpace;
    if (continues) {
        m_runs.back().size += size;
    } else {
        m_runs.push_back({kind, line, size});
    }
}

void BufferedOutput::addLine(Kind kind, std::string_view text) {
    // One extra byte for the "\n" written after the text.
    const std::size_t size = text.size() + 1;
    char* line = room(size);
    *put(line, text) = '\n';
    added(kind, line, size);
}

void BufferedOutput::writeLine(std::string_view text) { addLine(Kind::write, text); }

void BufferedOutput::matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                               std::string_view path) {
    const MatchLine parts(lineNumber, label, text, path);
    const std::size_t size = parts.size() + 1;
    char* const line = room(size);
    *parts.writeTo(line) = '\n';
    added(Kind::write, line, size);
}

void BufferedOutput::clear() {
    for (char* chunk : m_used) m_chunks.give(chunk);
    m_used.clear();
    m_longLines.clear();
    m_runs.clear();
    // Back to the inline buffer, so a reused output takes no chunk for the few lines most files
    // have.
    m_space = m_first;
    m_spaceSize = kFirstSize;
    m_filled = 0;
    m_runEnded = true;
}

void BufferedOutput::replay(ToolLogger& logger) const {
    for (const Run& run : m_runs) {
        const std::string_view lines(run.data, run.size);
        switch (run.kind) {
        case Kind::write:
            logger.writeLines(lines);
            break;
        case Kind::line:
            // Each run of this kind holds exactly one line; its "\n" is dropped before the
            // one-line call.
            logger.writeLine(lines.substr(0, lines.size() - 1));
            break;
        case Kind::detail:
            logger.detailLine(lines.substr(0, lines.size() - 1));
            break;
        case Kind::error:
            logger.errorLine(lines.substr(0, lines.size() - 1));
            break;
        }
    }
}

}  // namespace qz
