// Parallel gzip compression over zlib.
#include "engine/archive/parallel_gzip.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qz {

namespace {

constexpr std::size_t kBlockSize = 128 * 1024;
constexpr std::size_t kWindow = 32 * 1024;
constexpr int kLevel = 6;
constexpr int kMemoryLevel = 8;
constexpr int kWindowBits = 15;

unsigned workerCount() { return std::max(1u, std::min(32u, std::thread::hardware_concurrency())); }

}  // namespace

struct ParallelGzip::Block {
    std::vector<unsigned char> input;
    std::vector<unsigned char> dictionary;
    bool last = false;
    std::vector<unsigned char> output;
    unsigned long crc = 0;
    std::string error;
    bool done = false;
};

ParallelGzip::ParallelGzip(int fd) : m_fd(fd) { m_pending.reserve(kBlockSize); }

ParallelGzip::~ParallelGzip() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_workReady.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

void ParallelGzip::work() {
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        stream.state = nullptr;
    }
    for (;;) {
        std::shared_ptr<Block> block;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_workReady.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) break;
            block = std::move(m_queue.front());
            m_queue.pop_front();
        }
        block->crc = crc32(0L, block->input.data(), static_cast<uInt>(block->input.size()));
        if (stream.state == nullptr || deflateReset(&stream) != Z_OK) {
            block->error = "gzip: cannot start the compressor";
        } else {
            if (!block->dictionary.empty()) {
                deflateSetDictionary(&stream, block->dictionary.data(), static_cast<uInt>(block->dictionary.size()));
            }
            block->output.resize(deflateBound(&stream, block->input.size()) + 16);
            stream.next_in = block->input.data();
            stream.avail_in = static_cast<uInt>(block->input.size());
            stream.next_out = block->output.data();
            stream.avail_out = static_cast<uInt>(block->output.size());
            // Non-final blocks end byte-aligned (sync flush), so the pieces join into one stream.
            const int status = deflate(&stream, block->last ? Z_FINISH : Z_SYNC_FLUSH);
            if ((block->last && status != Z_STREAM_END) || (!block->last && status != Z_OK) || stream.avail_in != 0) {
                block->error = "gzip: compression failed";
            }
            block->output.resize(block->output.size() - stream.avail_out);
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            block->done = true;
        }
        m_blockDone.notify_all();
    }
    if (stream.state != nullptr) deflateEnd(&stream);
}

bool ParallelGzip::writeBytes(const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(m_fd, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            m_error = std::string("write: ") + std::strerror(errno);
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

void ParallelGzip::submit(bool last) {
    if (!m_started) {
        m_started = true;
        const unsigned count = workerCount();
        for (unsigned i = 0; i < count; ++i) m_workers.emplace_back([this] { work(); });
    }
    auto block = std::make_shared<Block>();
    block->input.swap(m_pending);
    block->dictionary = m_dictionary;
    block->last = last;
    // The next block is primed with the last 32 KiB of input seen so far.
    const std::vector<unsigned char>& input = block->input;
    if (input.size() >= kWindow) {
        m_dictionary.assign(input.end() - static_cast<std::ptrdiff_t>(kWindow), input.end());
    } else {
        m_dictionary.insert(m_dictionary.end(), input.begin(), input.end());
        if (m_dictionary.size() > kWindow) {
            m_dictionary.erase(m_dictionary.begin(),
                               m_dictionary.end() - static_cast<std::ptrdiff_t>(kWindow));
        }
    }
    m_pending.clear();
    m_pending.reserve(kBlockSize);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(block);
    }
    m_inFlight.push_back(std::move(block));
    m_workReady.notify_one();
}

bool ParallelGzip::writeOldest() {
    std::shared_ptr<Block> block = m_inFlight.front();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_blockDone.wait(lock, [&] { return block->done; });
    }
    m_inFlight.pop_front();
    if (!block->error.empty()) {
        m_error = block->error;
        return false;
    }
    m_crc = crc32_combine(m_crc, block->crc, static_cast<z_off_t>(block->input.size()));
    m_length += block->input.size();
    return writeBytes(block->output.data(), block->output.size());
}

bool ParallelGzip::write(const void* data, std::size_t size) {
    if (!m_error.empty()) return false;
    if (!m_headerWritten) {
        // Header: no name, no time, OS Unix.
        static constexpr unsigned char kHeader[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
        m_headerWritten = true;
        if (!writeBytes(kHeader, sizeof kHeader)) return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const std::size_t take = std::min(size, kBlockSize - m_pending.size());
        m_pending.insert(m_pending.end(), bytes, bytes + take);
        bytes += take;
        size -= take;
        if (m_pending.size() == kBlockSize) {
            submit(false);
            if (m_inFlight.size() >= 2 * m_workers.size() && !writeOldest()) return false;
        }
    }
    return true;
}

bool ParallelGzip::finish() {
    if (!m_error.empty()) return false;
    if (!m_headerWritten && !write(nullptr, 0)) return false;
    submit(true);
    while (!m_inFlight.empty()) {
        if (!writeOldest()) return false;
    }
    unsigned char trailer[8];
    for (int i = 0; i < 4; ++i) trailer[i] = static_cast<unsigned char>(m_crc >> (8 * i));
    for (int i = 0; i < 4; ++i) trailer[4 + i] = static_cast<unsigned char>(m_length >> (8 * i));
    return writeBytes(trailer, sizeof trailer);
}

}  // namespace qz
