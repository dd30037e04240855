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
        m_blocks.emplace_back(m_piecesPerBlock * m_pieceSize);
        m_carved = 0;
    }
    return m_blocks.back().data() + m_carved++ * m_pieceSize;
}

void PiecePool::give(char* piece) {
    std::lock_guard lock(m_mutex);
    m_free.push_back(piece);
}

}  // namespace qz
