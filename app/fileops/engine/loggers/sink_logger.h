// The loggers of the desktop application: ConsoleBufferLogger appends to the text buffer behind the
// quick-actions console, FileSinkLogger writes a job's log file. Both keep the progress note started
// last and end it before every write, so a "..." note is followed by the lines it announced. Detail
// and error lines are written like result lines: the console and the job logs show them.
//
// Each is written to by one thread (the run's worker) while another may read the buffer.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/loggers/tool_logger.h"

namespace qz {

class SinkLogger : public ToolLogger {
public:
    void writeLine(std::string_view text) override;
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

// A growable text shared by a console view and the loggers that write into it.
class TextBuffer {
public:
    void append(std::string_view text);
    std::string contents() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

class ConsoleBufferLogger : public SinkLogger {
public:
    explicit ConsoleBufferLogger(std::shared_ptr<TextBuffer> buffer = std::make_shared<TextBuffer>())
        : m_buffer(std::move(buffer)) {}

    // A copy of the whole text written so far.
    std::string contents() const { return m_buffer->contents(); }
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
