// A gzip stream compressed on all cores: the input is cut into blocks that are deflated side by
// side (level 6, memory level 8, a 32 KiB window, the default strategy), each primed with the 32
// KiB before it, and written in order as one gzip member. The bytes do not depend on the number
// of threads, and any gzip reader decompresses them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qz {

class ParallelGzip {
public:
    // Writes to the open descriptor `fd` (which stays open).
    explicit ParallelGzip(int fd);
    ~ParallelGzip();
    ParallelGzip(const ParallelGzip&) = delete;
    ParallelGzip& operator=(const ParallelGzip&) = delete;

    // Adds bytes to the stream; false with error() set when compressing or writing failed.
    bool write(const void* data, std::size_t size);
    // Ends the stream (last block, checksum and length); false with error() set on failure.
    bool finish();
    const std::string& error() const { return m_error; }

private:
    struct Block;

    void submit(bool last);
    bool writeOldest();
    bool writeBytes(const unsigned char* data, std::size_t size);
    void work();

    int m_fd;
    std::vector<unsigned char> m_pending;     // input of the block being filled
    std::vector<unsigned char> m_dictionary;  // the last 32 KiB of input before it
    std::deque<std::shared_ptr<Block>> m_inFlight;
    std::deque<std::shared_ptr<Block>> m_queue;  // blocks waiting for a worker
    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_blockDone;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
    bool m_started = false;
    bool m_headerWritten = false;
    unsigned long m_crc = 0;
    unsigned long long m_length = 0;
    std::string m_error;
};

}  // namespace qz
