#include "engine/search/piece_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <set>
#include <thread>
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

// Threads that take pieces at once, while blocks are made for them, each get pieces of their own,
// and pieces given back go round among them.
TEST(PiecePoolTest, ThreadsTakingAtOnceGetPiecesOfTheirOwn) {
    constexpr std::size_t kSize = 64 << 10;
    constexpr int kThreads = 8;
    constexpr std::size_t kEach = 3 * LargeBlock::kHugePage / kSize;  // the pool makes blocks for all
    PiecePool pool(kSize);
    std::vector<std::vector<char*>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &mine = taken[t], t] {
            for (std::size_t i = 0; i < kEach; ++i) {
                char* piece = pool.take();
                std::memset(piece, t + 1, kSize);
                mine.push_back(piece);
                if (i % 4 == 3) {  // one back now and then, for this thread or another
                    pool.give(mine[i - 1]);
                    mine[i - 1] = pool.take();
                    std::memset(mine[i - 1], t + 1, kSize);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<char*> all;
    for (int t = 0; t < kThreads; ++t) {
        for (char* piece : taken[t]) {
            ASSERT_EQ(piece[0], static_cast<char>(t + 1));
            ASSERT_EQ(piece[kSize - 1], static_cast<char>(t + 1));
            all.insert(piece);
        }
    }
    EXPECT_EQ(all.size(), kThreads * kEach);
}

// A block that cannot be made fails the take that asked for it, and the next take tries again
// instead of waiting for it.
TEST(PiecePoolTest, ABlockThatCannotBeMadeFailsEachTake) {
    PiecePool pool(std::size_t{1} << 62);
    EXPECT_THROW(pool.take(), std::bad_alloc);
    EXPECT_THROW(pool.take(), std::bad_alloc);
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
