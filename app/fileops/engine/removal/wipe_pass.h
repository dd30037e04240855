// One overwrite pass of a wipe: replaces the whole content of an open file with the bytes of one
// level and flushes it to the disk. Writes in fixed-size blocks, so files larger than memory work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/results/enums.h"

namespace qz {

class WipePassWriter {
public:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    // Overwrites the file open for writing on `fd`, from its start to its current length, with
    // `level`'s bytes (low: 0; medium: 0, 1, 0, 1, ...; high: secure random), then fsyncs it.
    std::error_code writePass(int fd, FileWriteLevel level);

private:
    // Makes the first `size` bytes of the block hold `level`'s bytes for a block starting at an
    // even file offset.
    std::error_code fillBlock(FileWriteLevel level, std::size_t size);

    std::unique_ptr<unsigned char[]> m_block;
    std::size_t m_capacity = 0;
    // The fixed-pattern level whose bytes the block already holds, up to m_filled bytes.
    std::optional<FileWriteLevel> m_filledLevel;
    std::size_t m_filled = 0;
};

}  // namespace qz
