// A FIFO for tests of code that must never open what a text names. Header-only.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qv::testing {

// A FIFO that notices when anyone opens it for reading: a writer that does not wait gets in only
// while a reader has it open, and then ends the reader's wait at once (it writes nothing and closes).
class WatchedFifo {
public:
    explicit WatchedFifo(const QString& path) : m_path(path.toStdString())
    {
        EXPECT_EQ(::mkfifo(m_path.c_str(), 0600), 0) << errno;
        m_watcher = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~WatchedFifo()
    {
        m_stop = true;
        m_watcher.join();
    }
    bool opened() const { return m_opened; }

private:
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watcher;
};

}  // namespace qv::testing
