// Buffer and file loggers.
#include "engine/loggers/sink_logger.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/loggers/progress.h"
#include "engine/loggers/visible_text.h"

namespace qz {

void SinkLogger::endProgress() {
    // Forget it first: finishing may write through this logger again.
    if (auto current = std::move(m_current)) current->finish();
}

void SinkLogger::writeLine(std::string_view text) {
    endProgress();
    std::string line;
    line.reserve(text.size() + 1);
    appendVisible(line, text);
    line.push_back('\n');
    append(line);
}

void SinkLogger::writeLines(std::string_view lines) {
    endProgress();
    append(lines);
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
    while (!text.empty()) {
        const std::size_t used = m_length % kBlockSize;
        if (used == 0 && m_length / kBlockSize == m_blocks.size()) {
            m_blocks.push_back(std::shared_ptr<char[]>(new char[kBlockSize]));
        }
        // Readers only read below the length they were given, so the bytes written here are no
        // one else's until the length below is published under the lock.
        const std::size_t n = std::min(text.size(), kBlockSize - used);
        std::copy_n(text.data(), n, m_blocks.back().get() + used);
        m_length += n;
        text.remove_prefix(n);
    }
}

std::string TextBuffer::contents() const {
    std::lock_guard lock(m_mutex);
    std::string text;
    text.reserve(m_length);
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        text.append(m_blocks[i].get(), std::min(kBlockSize, m_length - i * kBlockSize));
    }
    return text;
}

void TextBuffer::clear() {
    std::lock_guard lock(m_mutex);
    // Readers may still hold the old blocks; the new generation starts in blocks of its own.
    m_blocks.clear();
    m_length = 0;
    ++m_generation;
}

TextBuffer::Position TextBuffer::end() const {
    std::lock_guard lock(m_mutex);
    return {m_generation, m_length};
}

TextBuffer::Update TextBuffer::readSince(Position from) const {
    std::lock_guard lock(m_mutex);
    Update update;
    update.end = {m_generation, m_length};
    update.restarted = from.generation != m_generation || from.length > m_length;
    const std::size_t start = update.restarted ? 0 : from.length;
    update.firstBlock = start / kBlockSize;
    for (std::size_t i = update.firstBlock; i < m_blocks.size() && i * kBlockSize < m_length; ++i) {
        update.blocks.push_back(m_blocks[i]);
    }
    return update;
}

void FileSinkLogger::append(std::string_view text) {
    std::lock_guard lock(m_mutex);
    if (std::fwrite(text.data(), 1, text.size(), m_sink) != text.size() || std::fflush(m_sink) != 0) {
        throw std::runtime_error("cannot write to the log file");
    }
}

}  // namespace qz
