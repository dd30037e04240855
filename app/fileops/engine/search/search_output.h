// Where one file's search lines go: straight to the logger, or into a buffer that is written
// out later, in walk order, by the thread that owns the logger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loggers/tool_logger.h"
#include "engine/search/piece_pool.h"

namespace qz {

// Appends "i, L:<lineNumber><label><text>, F:<path>" to `out`.
void appendMatchLine(std::string& out, std::uint64_t lineNumber, std::string_view label, std::string_view text,
                     std::string_view path);

class SearchOutput {
public:
    virtual ~SearchOutput() = default;
    virtual void writeLine(std::string_view text) = 0;
    // The line of a match (appendMatchLine), as writeLine would write it.
    virtual void matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                           std::string_view path) = 0;
    virtual void detailLine(std::string_view text) = 0;
    virtual void errorLine(std::string_view text) = 0;
};

// Passes every line on to a logger at once; the written lines as formatted (writeLines).
class LoggerOutput : public SearchOutput {
public:
    explicit LoggerOutput(ToolLogger& logger) : m_logger(logger) {}
    void writeLine(std::string_view text) override { m_logger.writeLines(std::string(text) + '\n'); }
    void matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                   std::string_view path) override;
    void detailLine(std::string_view text) override { m_logger.detailLine(text); }
    void errorLine(std::string_view text) override { m_logger.errorLine(text); }

private:
    ToolLogger& m_logger;
    std::string m_line;  // kept from line to line
};

// The size of the pieces of memory that buffered lines are written into.
inline constexpr std::size_t kTextChunkSize = std::size_t{32} << 10;

// Keeps the lines, in order, until replay() writes them to a logger. The lines are written one
// after another into a small buffer of its own (room for the few lines most files have), then
// into chunks (a line longer than a chunk gets memory of its own); consecutive written lines in
// one piece of memory form one run, which goes to the logger in one piece.
class BufferedOutput : public SearchOutput {
public:
    // Takes its chunks from `chunks`, which must outlive it, and gives them back when cleared.
    explicit BufferedOutput(PiecePool& chunks) : m_chunks(chunks) {}
    // With a pool of its own.
    BufferedOutput();
    ~BufferedOutput() override;
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    void writeLine(std::string_view text) override;
    void matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                   std::string_view path) override;
    void detailLine(std::string_view text) override { addLine(Kind::detail, text); }
    void errorLine(std::string_view text) override { addLine(Kind::error, text); }
    // A line the logger writes as one of its own lines (as ToolLogger::writeLine does), which
    // makes it visible: a result line, whose path may hold any byte.
    void loggerLine(std::string_view text) { addLine(Kind::line, text); }
    void replay(ToolLogger& logger) const;
    // Forgets the lines and gives the chunks back.
    void clear();

private:
    enum class Kind { write, line, detail, error };
    struct Run {
        Kind kind;
        const char* data;
        std::size_t size;  // with the "\n" of each line
    };
    // Room for a line of `size` bytes, "\n" included, in m_space or memory of its own.
    char* room(std::size_t size);
    // Records the line of `size` bytes just written at `line`.
    void added(Kind kind, const char* line, std::size_t size);
    void addLine(Kind kind, std::string_view text);

    static constexpr std::size_t kFirstSize = 1024;

    std::unique_ptr<PiecePool> m_ownChunks;  // declared first, so it ends last
    PiecePool& m_chunks;
    std::vector<char*> m_used;
    std::vector<std::unique_ptr<char[]>> m_longLines;
    char* m_space = m_first;  // where lines are being written: m_first or the last chunk
    std::size_t m_spaceSize = kFirstSize;
    std::size_t m_filled = 0;   // of m_space
    bool m_runEnded = true;     // the next line starts a run: it is not in the memory of the last one
    bool m_lineInSpace = true;  // the line room() gave memory for is in m_space
    std::vector<Run> m_runs;
    char m_first[kFirstSize];
};

}  // namespace qz
