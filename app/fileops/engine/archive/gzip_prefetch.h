// Decompresses a gzip file on a thread of its own, ahead of its reader, so that inflating the
// stream and handling what it holds (writing the unpacked files) overlap. Concatenated gzip
// members read as one stream.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qz {

class GzipPrefetch {
public:
    // Starts decompressing from the open descriptor `fd` (which stays open and is read only by
    // this object until it is destroyed).
    explicit GzipPrefetch(int fd);
    ~GzipPrefetch();
    GzipPrefetch(const GzipPrefetch&) = delete;
    GzipPrefetch& operator=(const GzipPrefetch&) = delete;

    // The next piece of the decompressed stream; size 0 at its end. False with error() set when
    // the stream is corrupt, truncated or cannot be read.
    bool next(const void*& data, std::size_t& size);
    const std::string& error() const { return m_error; }

    // True when the file starts like a gzip stream (the read position is kept).
    static bool looksLikeGzip(int fd);

private:
    void run();
    void push(std::vector<unsigned char> chunk);

    int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<unsigned char>> m_chunks;
    std::vector<unsigned char> m_current;  // handed to the reader last
    bool m_finished = false;               // no more chunks will come
    bool m_stopping = false;
    std::string m_failure;  // set by the thread
    std::string m_error;    // seen by the reader
    std::thread m_thread;
};

}  // namespace qz
