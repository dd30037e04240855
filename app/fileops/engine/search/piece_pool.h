// Pieces of memory of one size for the buffers of a search's threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "engine/platform/large_block.h"

namespace qz {

// Pieces of `pieceSize` bytes, carved out of large blocks (so that filling fresh pieces costs few
// page faults) and reused until the pool ends; their memory is left uninitialised. Safe to use
// from several threads.
class PiecePool {
public:
    explicit PiecePool(std::size_t pieceSize);

    std::size_t pieceSize() const { return m_pieceSize; }
    char* take();
    void give(char* piece);

private:
    std::size_t m_pieceSize;
    std::size_t m_piecesPerBlock;
    std::mutex m_mutex;
    std::vector<char*> m_free;
    std::vector<LargeBlock> m_blocks;
    std::size_t m_carved;               // pieces taken out of the last block
    bool m_growing = false;             // whether a thread is making the next block
    std::condition_variable m_changed;  // a block was added, or a piece given back
};

// Ends an object made by makeInPiece and gives its piece back.
template <typename T>
struct PieceDelete {
    PiecePool* pool = nullptr;
    void operator()(T* object) const {
        object->~T();
        pool->give(reinterpret_cast<char*>(object));
    }
};

// The piece size for objects of type T: whole cache lines, so that objects used by different
// threads never share one.
template <typename T>
constexpr std::size_t pieceSizeFor() {
    constexpr std::size_t kLine = 64;
    static_assert(alignof(T) <= kLine);
    return (sizeof(T) + kLine - 1) / kLine * kLine;
}

// A T made in a piece of `pool`, whose pieces must be pieceSizeFor<T>() bytes.
template <typename T, typename... Args>
std::unique_ptr<T, PieceDelete<T>> makeInPiece(PiecePool& pool, Args&&... args) {
    char* piece = pool.take();
    try {
        return std::unique_ptr<T, PieceDelete<T>>(::new (piece) T(std::forward<Args>(args)...), PieceDelete<T>{&pool});
    } catch (...) {
        pool.give(piece);
        throw;
    }
}

}  // namespace qz
