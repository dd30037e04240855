// The engine's output interface. Every piece of the engine and of the qz command line writes its
// output through a ToolLogger; the implementation decides where it goes (process console, the
// desktop console's text buffer, a job's log file). The creator owns the logger; the engine only
// borrows it for a run.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qz {

// A started "working" note; finish() ends it, optionally with a closing message.
class ToolProgress {
public:
    virtual ~ToolProgress() = default;
    virtual void finish(std::string_view message = {}) = 0;
};

class ToolLogger {
public:
    virtual ~ToolLogger() = default;

    // Result lines and "i, " lines.
    virtual void writeLine(std::string_view text) = 0;
    // Several such lines at once, each ended by "\n"; a logger that can pass them on in one
    // piece does so.
    virtual void writeLines(std::string_view lines) {
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            writeLine(lines.substr(0, end));
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        }
    }
    // "d, " lines and verbose dumps.
    virtual void detailLine(std::string_view text) = 0;
    // "e, " lines and the first paragraph of errors.
    virtual void errorLine(std::string_view text) = 0;
    // Raw text without a line break (a script's standard output).
    virtual void write(std::string_view text) = 0;
    // Starts a progress note for `message`; the logger may keep it as its current progress.
    virtual std::shared_ptr<ToolProgress> progress(std::string_view message) = 0;
    // Forgets the current progress without finishing it.
    virtual void cancelProgress() = 0;
};

}  // namespace qz
