// Parallel gzip compression over libdeflate.
#include "engine/archive/parallel_gzip.h"

#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/platform/hardware_threads.h"

namespace qz {

namespace {

// Each block is compressed by a separate call, without the data of the blocks before it.
constexpr std::size_t kBlockSize = 512 * 1024;
constexpr int kLevel = 6;

// One compressor per hardware thread, never more than 32.
unsigned compressorCount() { return std::min(32u, hardwareThreads()); }

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

}  // namespace

struct ParallelGzip::Block {
    std::vector<unsigned char> input;
    std::vector<unsigned char> output;  // one gzip member
    // Set under m_mutex by a compressor and read under it by the writer.
    bool done = false;
};

ParallelGzip::ParallelGzip(int fd) : m_fd(fd) { m_pending.reserve(kBlockSize); }

// Compressors still work through blocks already queued before returning, while the writer stops at
// once. The writer thread exists only once something has been submitted, hence the joinable check.
ParallelGzip::~ParallelGzip() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_workReady.notify_all();
    m_blockDone.notify_all();
    for (std::thread& compressor : m_compressors) compressor.join();
    if (m_writer.joinable()) m_writer.join();
}

void ParallelGzip::start() {
    const unsigned count = compressorCount();
    for (unsigned i = 0; i < count; ++i) m_compressors.emplace_back([this] { compressBlocks(); });
    m_writer = std::thread([this] { writeBlocks(); });
}

void ParallelGzip::compressBlocks() {
    // A failed allocation leaves the pointer null; every block this thread takes then yields size
    // 0 and a failure.
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(kLevel));
    for (;;) {
        std::shared_ptr<Block> block;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_workReady.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Returns only when the queue is empty, so even when stopping, queued blocks are
            // compressed.
            if (m_queue.empty()) return;
            block = std::move(m_queue.front());
            m_queue.pop_front();
        }
        std::size_t size = 0;
        if (compressor) {
            // The bound is the worst-case output size, so compression cannot run out of room; a
            // return of 0 means failure.
            block->output.resize(libdeflate_gzip_compress_bound(compressor.get(), block->input.size()));
            size = libdeflate_gzip_compress(compressor.get(), block->input.data(), block->input.size(),
                                            block->output.data(), block->output.size());
        }
        block->output.resize(size);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            block->done = true;
            // Only the first failure is kept.
            if (size == 0 && m_failure.empty()) m_failure = "gzip: compression failed";
        }
        m_blockDone.notify_all();
    }
}

// Repeats on partial writes and EINTR until every byte is written.
bool ParallelGzip::writeBytes(const unsigned char* data, std::size_t size, std::string& error) {
    while (size > 0) {
        const ssize_t done = ::write(m_fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            error = std::string("write: ") + std::strerror(errno);
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

void ParallelGzip::writeBlocks() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Waits for the front block in particular; later blocks that finish first wait their turn,
        // which keeps stream order.
        m_blockDone.wait(lock, [this] {
            return m_stopping || !m_failure.empty() || (!m_inFlight.empty() && m_inFlight.front()->done) ||
                   (m_inFlight.empty() && m_inputEnded);
        });
        // Ends on a failure, on stopping, or once input has ended and every block is written.
        if (m_stopping || !m_failure.empty() || m_inFlight.empty()) break;
        const std::shared_ptr<Block> block = m_inFlight.front();
        // Writes without the lock, so compressors and write() keep going meanwhile.
        lock.unlock();
        std::string error;
        const bool ok = writeBytes(block->output.data(), block->output.size(), error);
        lock.lock();
        if (!ok && m_failure.empty()) m_failure = error;
        m_inFlight.pop_front();
        m_roomFreed.notify_all();
    }
    // Wakes a producer blocked in write() or finish(), which waits on this flag when the writer
    // ends early.
    m_writerEnded = true;
    m_roomFreed.notify_all();
}

void ParallelGzip::submit() {
    // The threads start on the first block only.
    if (!m_anySubmitted) start();
    m_anySubmitted = true;
    auto block = std::make_shared<Block>();
    // The swap moves the filled input into the block and leaves m_pending empty; its capacity is
    // then reserved again.
    block->input.swap(m_pending);
    m_pending.reserve(kBlockSize);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The same block enters both queues: compressors take from m_queue in any order, while
        // m_inFlight keeps stream order for the writer.
        m_queue.push_back(block);
        m_inFlight.push_back(std::move(block));
    }
    m_workReady.notify_one();
}

bool ParallelGzip::failed() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_failure.empty()) return false;
    // Once m_error is set, every later write() and finish() returns false at once.
    m_error = m_failure;
    return true;
}

bool ParallelGzip::write(const void* data, std::size_t size) {
    if (!m_error.empty()) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // For example, with 500 KiB pending, a 100 KiB write takes 12 KiB to fill and submit the
        // block. The other 88 KiB start the next block, and the loop breaks.
        const std::size_t take = std::min(size, kBlockSize - m_pending.size());
        m_pending.insert(m_pending.end(), bytes, bytes + take);
        bytes += take;
        size -= take;
        if (m_pending.size() < kBlockSize) break;
        submit();
        // At most two blocks per compressor wait to be written.
        std::unique_lock<std::mutex> lock(m_mutex);
        // With 8 compressors, write() blocks while 16 blocks are unwritten. It also stops waiting
        // on a failure or when the writer ended.
        m_roomFreed.wait(lock, [this] {
            return m_writerEnded || !m_failure.empty() || m_inFlight.size() < 2 * m_compressors.size();
        });
        lock.unlock();
        if (failed()) return false;
    }
    return true;
}

bool ParallelGzip::finish() {
    if (!m_error.empty()) return false;
    // An empty stream is one empty member.
    if (!m_pending.empty() || !m_anySubmitted) submit();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Lets the writer end once m_inFlight is empty; finish() then waits for it, and all blocks
        // have been written unless something failed.
        m_inputEnded = true;
        m_blockDone.notify_all();
        m_roomFreed.wait(lock, [this] { return m_writerEnded; });
    }
    // Picks up a compression or write failure of the background threads.
    return !failed();
}

}  // namespace qz
