// Carving pieces out of huge-page blocks.
#include "engine/search/piece_pool.h"

#include <algorithm>

namespace qz {

PiecePool::PiecePool(std::size_t pieceSize)
    : m_pieceSize(pieceSize),
      m_piecesPerBlock(std::max<std::size_t>(1, LargeBlock::kHugePage / pieceSize)),
      m_carved(m_piecesPerBlock) {}

char* PiecePool::take() {
    std::lock_guard lock(m_mutex);
    if (!m_free.empty()) {
        char* piece = m_free.back();
        m_free.pop_back();
        return piece;
    }
    if (m_carved == m_piecesPerBlock) {
        LargeBlock& block = m_blocks.emplace_back(m_piecesPerBlock * m_pieceSize);
        // The first touch of a huge page clears all of it. Touched here, under the lock, the
        // threads that start together clear it once: each of them would clear a page of its own
        // at the same time, and all but one throw theirs away.
        for (std::size_t at = 0; at < block.size(); at += LargeBlock::kHugePage) block.data()[at] = 0;
        m_carved = 0;
    }
    return m_blocks.back().data() + m_carved++ * m_pieceSize;
}

void PiecePool::give(char* piece) {
    std::lock_guard lock(m_mutex);
    m_free.push_back(piece);
}

}  // namespace qz
