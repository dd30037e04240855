// A gzip stream compressed on all cores: the input is cut into blocks of 512 KiB that are
// compressed side by side (level 6), each into a gzip member of its own, and the members are
// written in order by a thread of their own. Any gzip reader reads the concatenated members as
// one stream, and the bytes do not depend on the number of threads.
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
    // Compresses and writes what is left; false with error() set on failure.
    bool finish();
    const std::string& error() const { return m_error; }

private:
    struct Block;

    void start();
    void submit();
    bool failed();
    void compressBlocks();
    void writeBlocks();
    bool writeBytes(const unsigned char* data, std::size_t size, std::string& error);

    int m_fd;
    std::vector<unsigned char> m_pending;  // input of the block being filled
    bool m_anySubmitted = false;

    std::mutex m_mutex;
    std::condition_variable m_workReady;            // a block waits for a compressor, or stopping
    std::condition_variable m_blockDone;            // a block was compressed, or stopping
    std::condition_variable m_roomFreed;            // a block was written, or the writer ended
    std::deque<std::shared_ptr<Block>> m_queue;     // blocks waiting for a compressor
    std::deque<std::shared_ptr<Block>> m_inFlight;  // blocks not yet written, in stream order
    bool m_inputEnded = false;
    bool m_stopping = false;
    bool m_writerEnded = false;
    std::string m_failure;  // the first failure of a compressor or the writer

    std::vector<std::thread> m_compressors;
    std::thread m_writer;
    std::string m_error;
};

}  // namespace qz
