// Console loggers: whole lines go out in one call, so concurrent progress frames never split them.
#include "engine/loggers/terminal_logger.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/loggers/progress.h"
#include "engine/loggers/visible_text.h"

namespace qz {

void TerminalLogger::line(std::FILE* stream, std::string_view prefix, std::string_view text, std::string_view suffix) {
    std::string shown;
    if (!isVisible(text)) {
        shown = visibleText(text);
        text = shown;
    }
    // A usual line is put together on the stack: a list writes one per entry.
    const std::size_t size = prefix.size() + text.size() + suffix.size() + 1;
    char small[512];
    std::string large;
    char* out = small;
    if (size > sizeof small) {
        large.resize(size);
        out = large.data();
    }
    char* at = out;
    for (const std::string_view part : {prefix, text, suffix}) {
        if (!part.empty()) std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    *at = '\n';
    std::fwrite(out, 1, size, stream);
}

void TerminalLogger::writeLine(std::string_view text) { line(m_out, {}, text, {}); }

void TerminalLogger::writeLines(std::string_view lines) { std::fwrite(lines.data(), 1, lines.size(), m_out); }

void TerminalLogger::write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), m_out);
    std::fflush(m_out);
}

std::shared_ptr<ToolProgress> TerminalLogger::progress(std::string_view message) {
    if (!m_style.enabled()) return std::make_shared<SimpleProgress>(*this, message);
    return std::make_shared<SpinnerProgress>(m_style, message, m_out);
}

}  // namespace qz
