// Where one file's search lines go: straight to the logger, or into a buffer that is written
// out later, in walk order, by the thread that owns the logger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loggers/tool_logger.h"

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

// Passes every line on to a logger at once.
class LoggerOutput : public SearchOutput {
public:
    explicit LoggerOutput(ToolLogger& logger) : m_logger(logger) {}
    void writeLine(std::string_view text) override { m_logger.writeLine(text); }
    void matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                   std::string_view path) override;
    void detailLine(std::string_view text) override { m_logger.detailLine(text); }
    void errorLine(std::string_view text) override { m_logger.errorLine(text); }

private:
    ToolLogger& m_logger;
    std::string m_line;  // kept from line to line
};

// Keeps the lines, in order, until replay() writes them to a logger: the text of all lines, each
// ended by "\n", and where a run of lines of one kind ends, so that a run of written lines goes
// to the logger in one piece.
class BufferedOutput : public SearchOutput {
public:
    void writeLine(std::string_view text) override;
    void matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                   std::string_view path) override;
    void detailLine(std::string_view text) override { addSingle(Kind::detail, text); }
    void errorLine(std::string_view text) override { addSingle(Kind::error, text); }
    void replay(ToolLogger& logger) const;
    // Forgets the lines, keeping the memory (unless it grew large) for the next ones.
    void clear();

private:
    enum class Kind { write, detail, error };
    struct Run {
        Kind kind;
        std::size_t end;  // of its last line's "\n" in m_text
    };
    void reserveFirst();
    // Ends the written line just appended to m_text.
    void endWrittenLine();
    void addSingle(Kind kind, std::string_view text);

    std::string m_text;
    std::vector<Run> m_runs;
};

}  // namespace qz
