// The pool of reused objects: reuse by the thread that took an object, whoever gave it back, and
// every object ended with the pool, those still lent out too.
#include "engine/search/reuse_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace qz {
namespace {

struct Counted {
    explicit Counted(int* ended) : m_ended(ended) {}
    ~Counted() { ++*m_ended; }
    int* m_ended;
};

TEST(ReusePoolTest, AnObjectGivenBackOnAnotherThreadIsTheTakersAgain) {
    int ended = 0;
    int made = 0;
    ReusePool<Counted> pool([&] {
        ++made;
        return std::make_unique<Counted>(&ended);
    });
    const ReusePool<Counted>::Lent first = pool.take();
    Counted* const object = first.get();
    std::thread giver([&] { pool.give(first); });
    giver.join();
    EXPECT_EQ(pool.take().get(), object);
    EXPECT_EQ(made, 1);
}

TEST(ReusePoolTest, ObjectsStillLentOutEndWithThePool) {
    int ended = 0;
    int made = 0;
    {
        ReusePool<Counted> pool([&] {
            ++made;
            return std::make_unique<Counted>(&ended);
        });
        const ReusePool<Counted>::Lent kept = pool.take();
        pool.give(pool.take());
        std::vector<ReusePool<Counted>::Lent> lost;
        std::thread other([&] {
            lost.push_back(pool.take());
            lost.push_back(pool.take());
        });
        other.join();
        EXPECT_NE(kept.get(), lost[0].get());
        EXPECT_NE(lost[0].get(), lost[1].get());
        EXPECT_EQ(ended, 0);
    }
    EXPECT_GE(made, 3);
    EXPECT_EQ(ended, made);
}

}  // namespace
}  // namespace qz
