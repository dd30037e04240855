// Carving pieces out of huge-page blocks.
#include "engine/search/piece_pool.h"

#include <algorithm>
#include <exception>

namespace qz {

PiecePool::PiecePool(std::size_t pieceSize)
    : m_pieceSize(pieceSize),
      m_piecesPerBlock(std::max<std::size_t>(1, LargeBlock::kHugePage / pieceSize)),
      m_carved(m_piecesPerBlock) {}

char* PiecePool::take() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_free.empty()) {
            char* piece = m_free.back();
            m_free.pop_back();
            return piece;
        }
        if (m_carved < m_piecesPerBlock) return m_blocks.back().data() + m_carved++ * m_pieceSize;
        if (!m_growing) break;
        m_changed.wait(lock);  // for the block another thread is making, or a piece given back
    }
    m_growing = true;
    lock.unlock();
    LargeBlock block(0);
    std::exception_ptr failure;
    try {
        block = LargeBlock(m_piecesPerBlock * m_pieceSize);
        // The first touch of a huge page clears all of it. Touched by this thread alone, outside
        // the lock, the page is cleared once: threads that started on a fresh block together had
        // a page cleared for each of them at the same time, all but one thrown away.
        for (std::size_t at = 0; at < block.size(); at += LargeBlock::kHugePage) block.data()[at] = 0;
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    m_growing = false;
    m_changed.notify_all();  // the waiters run once the lock is free, the block added or not
    if (failure) std::rethrow_exception(failure);
    m_blocks.push_back(std::move(block));
    m_carved = 1;
    return m_blocks.back().data();
}

void PiecePool::give(char* piece) {
    {
        std::lock_guard lock(m_mutex);
        m_free.push_back(piece);
    }
    m_changed.notify_one();
}

}  // namespace qz
