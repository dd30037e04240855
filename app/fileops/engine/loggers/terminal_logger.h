// The loggers of a qz run that write to the terminal: PlainConsoleLogger for a normal run (no detail lines) and
// VerboseConsoleLogger for a verbose one (detail lines in gray, error lines in red).
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/loggers/ansi_style.h"
#include "engine/loggers/tool_logger.h"

namespace qz {

class TerminalLogger : public ToolLogger {
public:
    void writeLine(std::string_view text) override;
    void writeLines(std::string_view lines) override;
    void write(std::string_view text) override;
    // A SimpleProgress without terminal colours, else a SpinnerProgress; never kept as current.
    std::shared_ptr<ToolProgress> progress(std::string_view message) override;
    void cancelProgress() override {}

    const AnsiStyle& style() const { return m_style; }

protected:
    TerminalLogger(AnsiStyle style, std::FILE* out, std::FILE* err) : m_style(style), m_out(out), m_err(err) {}
    void line(std::FILE* stream, std::string_view prefix, std::string_view text, std::string_view suffix);

    AnsiStyle m_style;
    std::FILE* m_out;
    std::FILE* m_err;
};

class PlainConsoleLogger : public TerminalLogger {
public:
    explicit PlainConsoleLogger(AnsiStyle style = AnsiStyle::forStdout(), std::FILE* out = stdout,
                                std::FILE* err = stderr)
        : TerminalLogger(style, out, err) {}
    void detailLine(std::string_view) override {}
    void errorLine(std::string_view text) override { line(m_err, {}, text, {}); }
};

class VerboseConsoleLogger : public TerminalLogger {
public:
    explicit VerboseConsoleLogger(AnsiStyle style = AnsiStyle::forStdout(), std::FILE* out = stdout,
                                  std::FILE* err = stderr)
        : TerminalLogger(style, out, err) {}
    void detailLine(std::string_view text) override { line(m_out, m_style.gray(), text, m_style.reset()); }
    void errorLine(std::string_view text) override { line(m_err, m_style.red(), text, m_style.reset()); }
};

}  // namespace qz
