// Terminal capability checks for the console loggers.
#include "engine/loggers/ansi_style.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/text/text_scan.h"

namespace qz {

bool stdoutSupportsAnsi() {
    // Output sent to a file or a pipe gets no escape sequences.
    if (::isatty(STDOUT_FILENO) == 0) return false;
    const char* term = std::getenv("TERM");
    // An unset TERM still counts as capable; only the value "dumb" turns sequences off.
    return term == nullptr || std::strcmp(term, "dumb") != 0;
}

namespace detail {

bool supports256ColorsFor(bool stdoutAnsi, bool hasWtSession, const char* term) {
    // The checks run in order: without ANSI output there are no colours, and WT_SESSION alone is
    // enough.
    if (!stdoutAnsi) return false;
    if (hasWtSession) return true;
    if (term == nullptr) return false;
    // Matching ignores ASCII case, so "xterm-256COLOR" counts.
    const std::string lower = toLowerAscii(term);
    return lower.find("256color") != std::string::npos || lower.find("truecolor") != std::string::npos;
}

}  // namespace detail

bool supports256Colors() {
    // The environment is read once, and changes made to it later have no effect.
    static const bool value =
        detail::supports256ColorsFor(stdoutSupportsAnsi(), std::getenv("WT_SESSION") != nullptr, std::getenv("TERM"));
    return value;
}

std::string_view AnsiStyle::gray() const {
    if (!m_enabled) return "";
    // Without 256 colours, bold black stands in for gray.
    return supports256Colors() ? "\033[38;5;245m" : "\033[1;30m";
}

}  // namespace qz
