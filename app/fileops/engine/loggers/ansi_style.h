// Terminal colours for the console loggers: whether escape sequences are written, and which.
#pragma once

#include <string_view>

namespace qz {

// Whether standard output is a terminal that takes ANSI escape sequences.
bool stdoutSupportsAnsi();

// Whether that terminal shows 256 colours: computed once for the process (WT_SESSION set, or TERM
// naming "256color" or "truecolor").
bool supports256Colors();

class AnsiStyle {
public:
    explicit AnsiStyle(bool enabled) : m_enabled(enabled) {}
    // The style for the process console: enabled when standard output takes ANSI sequences.
    static AnsiStyle forStdout() { return AnsiStyle(stdoutSupportsAnsi()); }

    bool enabled() const { return m_enabled; }
    std::string_view reset() const { return m_enabled ? "\033[0m" : ""; }
    std::string_view red() const { return m_enabled ? "\033[31m" : ""; }
    std::string_view gray() const;

private:
    bool m_enabled;
};

namespace detail {
// The 256-colour rule on given inputs (for tests): stdoutAnsi, WT_SESSION present, TERM (or null).
bool supports256ColorsFor(bool stdoutAnsi, bool hasWtSession, const char* term);
}  // namespace detail

}  // namespace qz
