// Progress notes of the loggers.
#include "engine/loggers/progress.h"

#include <chrono>

#include "engine/loggers/visible_text.h"

namespace qz {

SimpleProgress::SimpleProgress(ToolLogger& logger, std::string_view message) : m_logger(logger) {
    m_logger.writeLine(std::string(message) + "...");
}

void SimpleProgress::finish(std::string_view message) {
    // An empty message writes nothing, and each call with text writes again. When this note is a
    // SinkLogger's current one, that writeLine first ends it with an empty finish, so the message
    // is written once.
    if (!message.empty()) m_logger.writeLine(message);
}

SpinnerProgress::SpinnerProgress(AnsiStyle style, std::string_view message, std::FILE* out)
    : m_style(style), m_out(out) {
    std::string head = visibleText(message) + "...  ";
    // For example, "i, run...  " (11 characters) gets 29 blanks; the head is written and flushed
    // before the thread starts.
    if (head.size() < 40) head.append(40 - head.size(), ' ');
    head += '\n';
    std::fputs(head.c_str(), m_out);
    std::fflush(m_out);
    m_timer = std::thread([this] {
        std::unique_lock lock(m_mutex);
        // The predicate form returns false on each 80 ms timeout while running, so a frame is
        // drawn under the lock; it returns true once m_running is cleared.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(80), [this] { return !m_running; })) {
            drawFrame(false, {});
        }
    });
}

SpinnerProgress::~SpinnerProgress() {
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_wake.notify_all();
    if (m_timer.joinable()) m_timer.join();
}

void SpinnerProgress::finish(std::string_view message) {
    std::unique_lock lock(m_mutex);
    if (!m_running) return;
    m_running = false;
    drawFrame(true, message);
    // Unlock before joining: the timer thread needs the lock to see m_running and leave its loop.
    lock.unlock();
    m_wake.notify_all();
    m_timer.join();
}

void SpinnerProgress::drawFrame(bool final, std::string_view message) {
    static constexpr char kFrames[] = {'/', '-', '\\', '|'};
    if (final) {
        const std::string shown = visibleText(message);
        std::fwrite(shown.data(), 1, shown.size(), m_out);
        std::fputc('\n', m_out);
    }
    const char frame = kFrames[m_ticks++ % 4];
    // Each draw steps back a column, writes the next bar character and steps back again, so the
    // following frame overwrites it.
    const char draw[] = {'\b', frame, '\b', '\0'};
    std::fputs(draw, m_out);
    std::fflush(m_out);
}

}  // namespace qz
