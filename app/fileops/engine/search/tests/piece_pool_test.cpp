#include "engine/search/piece_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace qz {
namespace {

// Pieces do not overlap, within a block or across blocks, and a piece given back is taken again
// before a new one is carved.
TEST(PiecePoolTest, PiecesAreDistinctAndReused) {
    for (const std::size_t size : {std::size_t{64}, std::size_t{32} << 10, LargeBlock::kHugePage / 2 + 1}) {
        SCOPED_TRACE(size);
        PiecePool pool(size);
        std::vector<char*> pieces;
        const std::size_t count = 2 * LargeBlock::kHugePage / size + 3;  // more than two blocks hold
        for (std::size_t i = 0; i < count; ++i) {
            pieces.push_back(pool.take());
            std::memset(pieces.back(), static_cast<int>(i & 0x7F), size);
        }
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(pieces[i][0], static_cast<char>(i & 0x7F));
            ASSERT_EQ(pieces[i][size - 1], static_cast<char>(i & 0x7F));
        }
        EXPECT_EQ(std::set<char*>(pieces.begin(), pieces.end()).size(), count);
        pool.give(pieces[1]);
        EXPECT_EQ(pool.take(), pieces[1]);
    }
}

struct Counted {
    explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
    ~Counted() { --m_alive; }
    int& m_alive;
};

TEST(PiecePoolTest, ObjectsMadeInPiecesEndAndGiveTheirPieceBack) {
    PiecePool pool(pieceSizeFor<Counted>());
    EXPECT_EQ(pool.pieceSize() % 64, 0u);
    int alive = 0;
    char* place = nullptr;
    {
        auto object = makeInPiece<Counted>(pool, alive);
        EXPECT_EQ(alive, 1);
        place = reinterpret_cast<char*>(object.get());
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(pool.take(), place);
}

}  // namespace
}  // namespace qz
