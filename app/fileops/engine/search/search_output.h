// Where one file's search lines go: straight to the logger, or into a buffer that is written
// out later, in walk order, by the thread that owns the logger.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loggers/tool_logger.h"

namespace qz {

class SearchOutput {
public:
    virtual ~SearchOutput() = default;
    virtual void writeLine(std::string_view text) = 0;
    virtual void detailLine(std::string_view text) = 0;
    virtual void errorLine(std::string_view text) = 0;
};

// Passes every line on to a logger at once.
class LoggerOutput : public SearchOutput {
public:
    explicit LoggerOutput(ToolLogger& logger) : m_logger(logger) {}
    void writeLine(std::string_view text) override { m_logger.writeLine(text); }
    void detailLine(std::string_view text) override { m_logger.detailLine(text); }
    void errorLine(std::string_view text) override { m_logger.errorLine(text); }

private:
    ToolLogger& m_logger;
};

// Keeps the lines, in order, until replay() writes them to a logger.
class BufferedOutput : public SearchOutput {
public:
    void writeLine(std::string_view text) override { add(Kind::write, text); }
    void detailLine(std::string_view text) override { add(Kind::detail, text); }
    void errorLine(std::string_view text) override { add(Kind::error, text); }
    void replay(ToolLogger& logger) const;
    // Forgets the lines, keeping the memory (unless it grew large) for the next ones.
    void clear();

private:
    enum class Kind { write, detail, error };
    struct Line {
        Kind kind;
        std::size_t offset;
        std::size_t size;
    };
    void add(Kind kind, std::string_view text);

    std::string m_text;
    std::vector<Line> m_lines;
};

}  // namespace qz
