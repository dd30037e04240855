// Opens and reads the files of a list ahead of their consumer, on a few threads of their own, so
// that the consumer finds each file's status and first bytes ready, in list order, instead of
// waiting on every open, status and read call itself. A bounded number of files is held ahead.
#pragma once

#include <sys/stat.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qz {

// A regular file opened for reading, with its first bytes read.
class ReadFile {
public:
    ReadFile() = default;
    ~ReadFile();
    ReadFile(ReadFile&& other) noexcept;
    ReadFile& operator=(ReadFile&& other) noexcept;
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    // Opens `path` (of any length) without blocking on what may have become a pipe, takes its
    // status, and reads up to `headSize` bytes of it (never more than its size).
    void open(const std::string& path, std::size_t headSize);

    const std::string& path() const { return m_path; }
    // Why the file could not be opened, be taken as a regular file, or be read; "" when it was.
    const std::string& error() const { return m_error; }
    const struct stat& status() const { return m_status; }
    const std::vector<char>& head() const { return m_head; }
    // The bytes after the head are still to be read from fd(); false when the head ended at the
    // file's end or its size.
    bool more() const { return m_more; }
    int fd() const { return m_fd; }

private:
    void close();

    std::string m_path;
    std::string m_error;
    struct stat m_status {};
    std::vector<char> m_head;
    bool m_more = false;
    int m_fd = -1;
};

class FileReadAhead {
public:
    // Starts reading `paths` (which must outlive this object) ahead.
    explicit FileReadAhead(const std::vector<std::string>& paths);
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead&) = delete;
    FileReadAhead& operator=(const FileReadAhead&) = delete;

    // The next file of the list, in order; waits until it is ready. Call at most once per path.
    ReadFile next();

private:
    void readFiles();

    const std::vector<std::string>& m_paths;
    std::vector<ReadFile> m_slots;  // file i waits in slot i % size
    std::vector<char> m_ready;      // per slot: its file is read
    std::size_t m_claimed = 0;      // files handed to a reader thread
    std::size_t m_taken = 0;        // files handed to the consumer
    unsigned m_readersWaiting = 0;  // readers waiting for a free slot
    bool m_consumerWaiting = false;
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_slotFreed;
    std::condition_variable m_fileReady;
    std::vector<std::thread> m_readers;
};

}  // namespace qz
