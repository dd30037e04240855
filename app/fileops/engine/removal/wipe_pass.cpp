// Block-wise overwrite passes of a wipe.
#include "engine/removal/wipe_pass.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/platform/secure_random.h"

namespace qz {

namespace {

// Reads errno, so call it right after the call that failed, before anything else can change errno.
std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

// Grows the block only when a larger size is asked for, and drops the cache because the new memory
// holds no pattern yet.
std::error_code WipePassWriter::fillBlock(FileWriteLevel level, std::size_t size) {
    if (size > m_capacity) {
        m_block = std::make_unique<unsigned char[]>(size);
        m_capacity = size;
        m_filledLevel.reset();
        m_filled = 0;
    }
    // Random bytes must differ from block to block, so every high block is refilled and the cache
    // is cleared.
    if (level == FileWriteLevel::high) {
        m_filledLevel.reset();
        return fillSecureRandom(m_block.get(), size);
    }
    // A medium pass over 2 MiB + 3 bytes fills the pattern once for the first block and reuses it
    // for the second and for the 3-byte tail.
    if (m_filledLevel == level && m_filled >= size) return {};
    if (level == FileWriteLevel::low) {
        std::memset(m_block.get(), 0, size);
    } else {
        // Blocks start at even offsets (the block size is even), so every block starts with 0.
        for (std::size_t i = 0; i < size; ++i) m_block[i] = static_cast<unsigned char>(i & 1u);
    }
    m_filledLevel = level;
    m_filled = size;
    return {};
}

std::error_code WipePassWriter::writePass(int fd, FileWriteLevel level) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return lastError();
    // The length is read once; the pass covers the file as it stood at that moment.
    const auto length = static_cast<std::uint64_t>(status.st_size);

    std::uint64_t offset = 0;
    while (offset < length) {
        // Only the last block can be shorter. For 1 MiB + 10 bytes the blocks are 1 MiB and then
        // 10 bytes.
        const auto blockSize = static_cast<std::size_t>(std::min<std::uint64_t>(length - offset, kBlockSize));
        if (auto error = fillBlock(level, blockSize)) return error;
        std::size_t written = 0;
        // pwrite may write fewer bytes than asked, so the loop continues from the offset it
        // reached and retries when a signal interrupts it.
        while (written < blockSize) {
            const ssize_t n =
                pwrite(fd, m_block.get() + written, blockSize - written, static_cast<off_t>(offset + written));
            if (n < 0) {
                if (errno == EINTR) continue;
                return lastError();
            }
            written += static_cast<std::size_t>(n);
        }
        offset += blockSize;
    }
    // The pass succeeds only once its bytes have reached the disk.
    if (fsync(fd) != 0) return lastError();
    return {};
}

}  // namespace qz
