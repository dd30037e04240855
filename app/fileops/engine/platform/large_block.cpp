// Huge-page blocks on Linux: mapped with room to spare, trimmed to a 2 MiB boundary and marked
// for transparent huge pages.
#include "engine/platform/large_block.h"

#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qz {

#if defined(__linux__)
LargeBlock::LargeBlock(std::size_t size) : m_size(size) {
    if (size == 0) return;
    // Rounds up to whole huge pages: a request of 3 MiB gives a length of 4 MiB.
    const std::size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
    // One extra huge page is mapped so that a 2 MiB boundary followed by `length` bytes always
    // lies inside; for 3 MiB, 6 MiB are mapped.
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // Rounds the start up to the next 2 MiB boundary; a start that is already aligned stays put.
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
    // The head before the boundary and the tail after aligned + length add up to the extra page,
    // so exactly `length` bytes stay mapped.
    if (aligned > start) ::munmap(mapped, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + length), start + kHugePage - aligned);
    m_data = reinterpret_cast<char*>(aligned);
    // Only advice: without huge pages the block is ordinary memory.
    ::madvise(m_data, length, MADV_HUGEPAGE);
}

void LargeBlock::release() noexcept {
    if (m_data == nullptr) return;
    ::munmap(m_data, (m_size + kHugePage - 1) / kHugePage * kHugePage);
    m_data = nullptr;
}
#else
LargeBlock::LargeBlock(std::size_t size) : m_size(size) {
    if (size > 0) m_data = new char[size];
}

void LargeBlock::release() noexcept {
    delete[] m_data;
    m_data = nullptr;
}
#endif

LargeBlock::~LargeBlock() { release(); }

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
    if (this != &other) {
        // This block is freed before the other's is taken, and the other is left empty, so its
        // destructor does nothing.
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

}  // namespace qz
