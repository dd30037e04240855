// Progress notes: SimpleProgress writes "<message>..." as a line and its closing message as
// another; SpinnerProgress draws a turning bar on the terminal until it is finished.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/loggers/ansi_style.h"
#include "engine/loggers/tool_logger.h"

namespace qz {

class SimpleProgress : public ToolProgress {
public:
    // Writes "<message>..." through `logger`, which must outlive the progress.
    SimpleProgress(ToolLogger& logger, std::string_view message);
    // Writes a non-empty message as one line (each time it is called with one).
    void finish(std::string_view message = {}) override;

private:
    ToolLogger& m_logger;
};

class SpinnerProgress : public ToolProgress {
public:
    // Writes the message padded to 40 columns, then redraws the bar every 80 ms on `out`.
    SpinnerProgress(AnsiStyle style, std::string_view message, std::FILE* out = stdout);
    ~SpinnerProgress() override;
    // Stops the bar and draws the final frame with the message; nothing once stopped.
    void finish(std::string_view message = {}) override;

private:
    void drawFrame(bool final, std::string_view message);

    AnsiStyle m_style;
    std::FILE* m_out;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = true;
    unsigned m_ticks = 0;
    std::thread m_timer;
};

}  // namespace qz
