// Buffer and file loggers.
#include "engine/loggers/sink_logger.h"

#include <stdexcept>
#include <string>

#include "engine/loggers/progress.h"

namespace qz {

void SinkLogger::endProgress() {
    // Forget it first: finishing may write through this logger again.
    if (auto current = std::move(m_current)) current->finish();
}

void SinkLogger::writeLine(std::string_view text) {
    endProgress();
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text).push_back('\n');
    append(line);
}

void SinkLogger::write(std::string_view text) {
    endProgress();
    append(text);
}

std::shared_ptr<ToolProgress> SinkLogger::progress(std::string_view message) {
    endProgress();
    auto note = std::make_shared<SimpleProgress>(*this, message);
    m_current = note;
    return note;
}

void TextBuffer::append(std::string_view text) {
    std::lock_guard lock(m_mutex);
    m_text.append(text);
}

std::string TextBuffer::contents() const {
    std::lock_guard lock(m_mutex);
    return m_text;
}

void TextBuffer::clear() {
    std::lock_guard lock(m_mutex);
    m_text.clear();
}

void FileSinkLogger::append(std::string_view text) {
    std::lock_guard lock(m_mutex);
    if (std::fwrite(text.data(), 1, text.size(), m_sink) != text.size() || std::fflush(m_sink) != 0) {
        throw std::runtime_error("cannot write to the log file");
    }
}

}  // namespace qz
