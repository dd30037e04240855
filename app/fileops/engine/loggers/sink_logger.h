// The loggers of the desktop application: ConsoleBufferLogger appends to the text buffer behind the
// quick-actions console, FileSinkLogger writes a job's log file. Both keep the progress note started
// last and end it before every write, so a "..." note is followed by the lines it announced. Detail
// and error lines are written like result lines: the console and the job logs show them.
//
// Each is written to by one thread (the run's worker) while another may read the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loggers/tool_logger.h"

namespace qz {

class SinkLogger : public ToolLogger {
public:
    void writeLine(std::string_view text) override;
    void writeLines(std::string_view lines) override;
    void detailLine(std::string_view text) override { writeLine(text); }
    void errorLine(std::string_view text) override { writeLine(text); }
    void write(std::string_view text) override;
    std::shared_ptr<ToolProgress> progress(std::string_view message) override;
    void cancelProgress() override { m_current.reset(); }

    bool hasProgress() const { return m_current != nullptr; }

protected:
    virtual void append(std::string_view text) = 0;

private:
    void endProgress();

    std::shared_ptr<ToolProgress> m_current;
};

// A growable text shared by a console view and the loggers that write into it, safe between
// threads. The text lives in blocks of a fixed size that never move once made, and a clear starts a
// new generation in new blocks, so a reader keeps the blocks it has read and asks only for what is
// new since its position: nothing that was read before is copied again.
class TextBuffer {
public:
    static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
    using Block = std::shared_ptr<const char[]>;

    // How far a reader has read: the generation (a new one at every clear) and the length read in it.
    struct Position {
        std::uint64_t generation = 0;
        std::size_t length = 0;
        bool operator==(const Position&) const = default;
    };

    // The text up to `end`: its blocks from the one at `firstBlock` (counted from the generation's
    // start) on. When `restarted`, the reader's generation was cleared and the blocks hold the text
    // from the start; else they hold at least the bytes from the reader's length to `end.length`.
    struct Update {
        Position end;
        bool restarted = false;
        std::size_t firstBlock = 0;
        std::vector<Block> blocks;
    };

    void append(std::string_view text);
    // A copy of the whole text of the current generation.
    std::string contents() const;
    void clear();

    // Where the text ends now.
    Position end() const;
    // What is new since `from`.
    Update readSince(Position from) const;

private:
    mutable std::mutex m_mutex;
    std::uint64_t m_generation = 0;
    std::size_t m_length = 0;
    std::vector<std::shared_ptr<char[]>> m_blocks;
};

class ConsoleBufferLogger : public SinkLogger {
public:
    explicit ConsoleBufferLogger(std::shared_ptr<TextBuffer> buffer = std::make_shared<TextBuffer>())
        : m_buffer(std::move(buffer)) {}

    // A copy of the whole text written since the last clear.
    std::string contents() const { return m_buffer->contents(); }
    bool empty() const { return m_buffer->end().length == 0; }
    void clear() { m_buffer->clear(); }
    const std::shared_ptr<TextBuffer>& buffer() const { return m_buffer; }

protected:
    void append(std::string_view text) override { m_buffer->append(text); }

private:
    std::shared_ptr<TextBuffer> m_buffer;
};

// Writes UTF-8 text to a file the creator opened (for appending) and closes; flushed per write so
// that a reader of the log sees each line as it is written.
class FileSinkLogger : public SinkLogger {
public:
    explicit FileSinkLogger(std::FILE* sink) : m_sink(sink) {}

protected:
    void append(std::string_view text) override;

private:
    std::FILE* m_sink;
    std::mutex m_mutex;
};

}  // namespace qz
