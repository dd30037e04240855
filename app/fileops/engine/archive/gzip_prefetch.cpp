// Gzip decompression ahead of the reader, over zlib.
#include "engine/archive/gzip_prefetch.h"

#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace qz {

namespace {

// Compressed bytes asked for in each read of the file.
constexpr std::size_t kInputSize = 1 << 18;
// Size of each decompressed piece handed to the reader.
constexpr std::size_t kChunkSize = 1 << 20;
// Bound on queued pieces, so at most this many MiB wait beyond the one the reader holds; run()
// blocks in push() while the queue is full.
constexpr std::size_t kQueuedChunks = 8;

}  // namespace

GzipPrefetch::GzipPrefetch(int fd) : m_fd(fd) {
    m_thread = std::thread([this] { run(); });
}

// m_stopping unblocks push() and ends run()'s loop at its next check. The final partial chunk is
// then dropped, because push() returns at once.
GzipPrefetch::~GzipPrefetch() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

// pread at offset 0 leaves the file position alone. It fails on a descriptor that cannot seek,
// such as a pipe, and the answer is then false.
bool GzipPrefetch::looksLikeGzip(int fd) {
    unsigned char magic[2] = {0, 0};
    return ::pread(fd, magic, sizeof magic, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

// Drops the chunk when stopping, since nobody will read it.
void GzipPrefetch::push(std::vector<unsigned char> chunk) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopping || m_chunks.size() < kQueuedChunks; });
    if (m_stopping) return;
    m_chunks.push_back(std::move(chunk));
    lock.unlock();
    m_changed.notify_all();
}

void GzipPrefetch::run() {
    std::string failure;
    z_stream stream{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer. If this fails, the loop is
    // skipped and only the failure is reported.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) failure = "gzip: cannot start the decompressor";
    std::vector<unsigned char> input(kInputSize);
    std::vector<unsigned char> chunk(kChunkSize);
    std::size_t filled = 0;
    bool atEnd = false;        // the file has no more bytes
    bool memberEnded = false;  // the last member read was complete
    while (failure.empty()) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) break;
        }
        // Two bytes are needed to test the next member's magic. If one byte is left, it moves to
        // input[0] and the read appends after it, so the test sees both bytes.
        if (memberEnded && stream.avail_in < 2 && !atEnd) {
            // Keep the unread byte, if any, in front of the next read.
            if (stream.avail_in == 1) input[0] = *stream.next_in;
            const std::size_t kept = stream.avail_in;
            const ssize_t got = ::read(m_fd, input.data() + kept, input.size() - kept);
            if (got < 0) {
                if (errno == EINTR) continue;
                failure = std::string("read error: ") + std::strerror(errno);
                break;
            }
            atEnd = got == 0;
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(kept + static_cast<std::size_t>(got));
            // Loops back so stopping is rechecked and a read that still leaves fewer than two
            // bytes reads again.
            continue;
        }
        // After a complete member only another gzip member continues the stream; anything
        // else (padding, trailing bytes) ends it.
        if (memberEnded && (stream.avail_in < 2 || stream.next_in[0] != 0x1f || stream.next_in[1] != 0x8b)) break;
        // Also performs the first read, as the zeroed stream starts with no input.
        if (stream.avail_in == 0 && !atEnd) {
            const ssize_t got = ::read(m_fd, input.data(), input.size());
            if (got < 0) {
                if (errno == EINTR) continue;
                failure = std::string("read error: ") + std::strerror(errno);
                break;
            }
            atEnd = got == 0;
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(got);
        }
        // Input is exhausted. That is a clean end only right after a complete member, so an empty
        // file reports truncated input.
        if (stream.avail_in == 0 && atEnd) {
            if (!memberEnded) failure = "truncated gzip input";
            break;
        }
        // Output resumes at `filled`, so one chunk collects the output of several inflate calls.
        stream.next_out = chunk.data() + filled;
        stream.avail_out = static_cast<uInt>(chunk.size() - filled);
        const int status = inflate(&stream, Z_NO_FLUSH);
        filled = chunk.size() - stream.avail_out;
        // Only a Z_STREAM_END from this call sets it again.
        memberEnded = false;
        // Z_BUF_ERROR is only "no progress"; it counts as truncation just when no input is left
        // and the file has ended.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && atEnd) {
            failure = "truncated gzip input";
        } else if (status == Z_STREAM_END) {
            memberEnded = true;
            // Another member may follow.
            if (inflateReset(&stream) != Z_OK) failure = "gzip: cannot restart the decompressor";
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            failure =
                std::string("gzip decompression failed: ") + (stream.msg != nullptr ? stream.msg : "corrupt data");
        }
        // A full chunk is queued, and a fresh buffer replaces the moved-from one.
        if (filled == chunk.size()) {
            push(std::move(chunk));
            chunk.assign(kChunkSize, 0);
            filled = 0;
        }
    }
    inflateEnd(&stream);
    // What was inflated before a failure still reaches the reader, so that the entries before a
    // damaged or missing part unpack.
    if (filled > 0) {
        chunk.resize(filled);
        push(std::move(chunk));
    }
    {
        // Set only after the last push, so the reader receives every chunk before it sees the end
        // or the failure.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_failure = std::move(failure);
        m_finished = true;
    }
    m_changed.notify_all();
}

// The piece moves into m_current, so `data` stays valid until the next call. The notify wakes
// push() waiting for room.
bool GzipPrefetch::next(const void*& data, std::size_t& size) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_chunks.empty() || m_finished; });
    if (!m_chunks.empty()) {
        m_current = std::move(m_chunks.front());
        m_chunks.pop_front();
        lock.unlock();
        m_changed.notify_all();
        data = m_current.data();
        size = m_current.size();
        return true;
    }
    // Reached only once the queue is drained, so data decompressed before a failure is still
    // delivered first.
    if (!m_failure.empty()) {
        m_error = m_failure;
        return false;
    }
    // The end is returned again on every later call, as m_finished stays set.
    data = nullptr;
    size = 0;
    return true;
}

}  // namespace qz
