// Large blocks of memory for buffers that are filled soon after they are made.
#pragma once

#include <cstddef>

namespace qz {

// `size` bytes, left uninitialised. On Linux the block is aligned to 2 MiB and asked for as
// transparent huge pages, so that the first touch of each 2 MiB costs the kernel one page fault
// instead of 512 (with the system's huge pages switched off it behaves as ordinary memory).
// Elsewhere it is plain heap memory. Throws std::bad_alloc when there is no memory.
class LargeBlock {
public:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    explicit LargeBlock(std::size_t size);
    ~LargeBlock();
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void release() noexcept;

    char* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace qz
