/*
 * Checks ThreadCursors from several threads at once. Each thread asks for its cursor twice and
 * moves it into "a" between the two calls, so both calls must return the same pointer. No two
 * threads may share a cursor, and exactly min(cursors, threads) threads get one.
 */
#include "engine/walker/thread_cursors.h"

#include <fcntl.h>

#include <algorithm>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/walker/unique_fd.h"
#include "testing/tree_builder.h"

namespace qz {
namespace {

using testing::TreeBuilder;

TEST(ThreadCursorsTest, EachThreadKeepsItsOwnCursorUntilTheyRunOut) {
    TreeBuilder tree;
    tree.dir("base/a");
    const UniqueFd base(::open(tree.path("base").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(base.valid());
    struct Case {
        std::size_t cursors;
        std::size_t threads;
    };
    // With {2, 5}, two threads claim the two slots and the other three get null, so given ends
    // with two distinct pointers.
    const Case kCases[] = {{1, 1}, {3, 3}, {2, 5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.cursors) + " cursors, " + std::to_string(c.threads) + " threads");
        ThreadCursors cursors(base.get(), c.cursors);
        std::vector<DirectoryCursor*> first(c.threads);
        std::vector<DirectoryCursor*> second(c.threads);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < c.threads; ++i) {
            threads.emplace_back([&, i] {
                first[i] = cursors.mine();
                int error = 0;
                // Moving the cursor between the calls shows that mine() finds the thread's slot by
                // owner, not by where its cursor stands.
                if (first[i] != nullptr) first[i]->open("a", error);
                second[i] = cursors.mine();
            });
        }
        for (std::thread& thread : threads) thread.join();
        std::vector<DirectoryCursor*> given;
        for (std::size_t i = 0; i < c.threads; ++i) {
            EXPECT_EQ(first[i], second[i]);
            if (first[i] != nullptr) given.push_back(first[i]);
        }
        std::sort(given.begin(), given.end());
        // On sorted pointers, unique returns end only when no pointer appears twice, that is, when
        // no cursor went to two threads.
        EXPECT_EQ(std::unique(given.begin(), given.end()), given.end());
        EXPECT_EQ(given.size(), std::min(c.cursors, c.threads));
    }
}

}  // namespace
}  // namespace qz
