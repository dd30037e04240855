// The ordered pool behind the parallel skeleton: order, errors and the bound on work in flight,
// with cheap work (large batches), costly work (single entries) and work whose cost changes.
#include "engine/actions/ordered_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qz {
namespace {

// The entry's number follows the hyphen; every third number also gets number % 97 trailing x's, so
// the reused slots see paths of changing lengths (entry 6 gets six, entry 291 none).
FilteredEntry entryFor(int number) {
    FilteredEntry entry;
    entry.path = "dir/entry-" + std::to_string(number);
    if (number % 3 == 0) entry.path += std::string(static_cast<std::size_t>(number % 97), 'x');  // varied lengths
    return entry;
}

int numberOf(const FilteredEntry& entry) {
    const std::size_t start = entry.path.find('-') + 1;
    // stoi stops at the first x, so "dir/entry-6xxxxxx" reads back as 6.
    return std::stoi(entry.path.substr(start));
}

// How long the work on an entry takes: none, always some, or some now and then.
enum class Cost { none, some, mixed };

void spend(Cost cost, int number) {
    // Mixed cost sleeps only for numbers whose remainder by 500 is below 3 (0, 1, 2, 500, 501,
    // ...), so the measured cost jumps now and then.
    if (cost == Cost::some || (cost == Cost::mixed && number % 500 < 3)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

struct Case {
    const char* name;
    unsigned threads;
    Cost cost;
    int entries;
};

// 30,000 entries is more than the ring's largest window of 8192, so slots are reused many times
// over; the single-entry case covers a run that ends right after its first submit.
const Case kCases[] = {
    {"cheap work, many entries, the ring wraps", 2, Cost::none, 30'000},
    {"cheap work on one worker", 1, Cost::none, 5'000},
    {"costly work", 4, Cost::some, 300},
    {"cost that changes", 3, Cost::mixed, 6'000},
    {"a single entry", 4, Cost::none, 1},
};

TEST(OrderedWorkTest, StepsRunInSubmissionOrderOnTheSubmittingThread) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto submitting = std::this_thread::get_id();
        std::vector<int> seen;
        std::atomic<bool> otherThread{false};
        OrderedWork pool(
            [&](const FilteredEntry& entry) -> OrderedWork::Step {
                const int number = numberOf(entry);
                spend(c.cost, number);
                return [&, number, path = entry.path] {
                    // A step run off the submitting thread only sets a flag here, and the flag is
                    // checked after finish.
                    if (std::this_thread::get_id() != submitting) otherThread = true;
                    // The path was copied during the work, so this catches a reused slot that
                    // still held another entry's path.
                    EXPECT_EQ(path, entryFor(number).path);
                    seen.push_back(number);
                };
            },
            c.threads);
        for (int i = 0; i < c.entries; ++i) pool.submit(entryFor(i));
        pool.finish();
        EXPECT_FALSE(otherThread);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.entries));
        // ASSERT stops at the first step out of order instead of reporting thousands.
        for (int i = 0; i < c.entries; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
    }
}

TEST(OrderedWorkTest, EachWorkerKeepsTheWorkItMadeForAllItsEntries) {
    // The work a worker made runs on that worker only, so it may keep state between entries.
    constexpr unsigned kThreads = 3;
    std::atomic<unsigned> made{0};
    std::mutex mutex;
    std::set<std::thread::id> makers;
    std::atomic<bool> sharedWork{false};
    std::vector<int> seen;
    {
        OrderedWork pool(
            [&]() -> OrderedWork::Work {
                // made counts every call of makeWork, on the workers and on the submitting thread.
                ++made;
                {
                    std::lock_guard lock(mutex);
                    makers.insert(std::this_thread::get_id());
                }
                return [&, maker = std::this_thread::get_id()](const FilteredEntry& entry) -> OrderedWork::Step {
                    // Set if a work runs on any thread other than the one that made it.
                    if (std::this_thread::get_id() != maker) sharedWork = true;
                    return [&seen, number = numberOf(entry)] { seen.push_back(number); };
                };
            },
            kThreads);
        for (int i = 0; i < 20'000; ++i) pool.submit(entryFor(i));
        pool.finish();
    }  // every worker has started and ended
    // One work per worker, and one more where the submitting thread worked on entries too.
    EXPECT_GE(made.load(), kThreads);
    // The one extra call is the submitting thread's, made once it works on entries while waiting.
    EXPECT_LE(made.load(), kThreads + 1);
    // Each call of makeWork was on a different thread.
    EXPECT_EQ(makers.size(), std::size_t{made.load()});
    EXPECT_FALSE(sharedWork);
    ASSERT_EQ(seen.size(), std::size_t{20'000});
    for (int i = 0; i < 20'000; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(OrderedWorkTest, WorkErrorIsRethrownAtItsPlaceAndTheRestStillRuns) {
    for (const Case& c : kCases) {
        // Skips the single-entry case, which has no middle entry to fail.
        if (c.entries < 100) continue;
        SCOPED_TRACE(c.name);
        const int failing = c.entries / 2;
        std::vector<int> seen;
        OrderedWork pool(
            [&](const FilteredEntry& entry) -> OrderedWork::Step {
                const int number = numberOf(entry);
                spend(c.cost, number);
                if (number == failing) throw std::runtime_error("work failed");
                return [&seen, number] { seen.push_back(number); };
            },
            c.threads);
        int submitted = 0;
        std::size_t ranBeforeError = 0;
        bool thrown = false;
        try {
            // The rethrow may come from submit, which runs the ready steps, or from finish.
            for (; submitted < c.entries; ++submitted) pool.submit(entryFor(submitted));
            pool.finish();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "work failed");
            thrown = true;
            ranBeforeError = seen.size();
            // The submit that threw had already queued its entry, so it is counted as submitted.
            if (submitted < c.entries) ++submitted;  // the submit that threw had queued its entry
        }
        ASSERT_TRUE(thrown);
        // The error came exactly at its place: the steps of all entries before failing ran, and
        // none after it.
        EXPECT_EQ(ranBeforeError, static_cast<std::size_t>(failing));
        // The second finish runs the steps left after the error; the failing entry has no step of
        // its own.
        pool.finish();
        std::vector<int> expected;
        for (int i = 0; i < submitted; ++i) {
            if (i != failing) expected.push_back(i);
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST(OrderedWorkTest, WorkStaysWithinTheWindowOfTheSteps) {
    // Cheap work runs far ahead of slow steps only up to the largest window (8192 entries).
    std::atomic<std::int64_t> worked{0};
    std::int64_t stepsRun = 0;
    std::int64_t mostAhead = 0;
    OrderedWork pool(
        [&](const FilteredEntry&) -> OrderedWork::Step {
            ++worked;
            return [&] {
                // How far the work has run ahead of the steps, taken each time a step runs.
                mostAhead = std::max(mostAhead, worked.load() - stepsRun);
                ++stepsRun;
            };
        },
        4);
    for (int i = 0; i < 40'000; ++i) pool.submit(entryFor(i));
    pool.finish();
    EXPECT_EQ(stepsRun, 40'000);
    // Cheap work with slow steps may run ahead only as far as the largest window, 8192 entries.
    EXPECT_LE(mostAhead, 8192);
}

TEST(OrderedWorkTest, FinishWithoutStepsWaitsForAllWork) {
    std::atomic<int> worked{0};
    int stepsRun = 0;
    OrderedWork pool(
        [&](const FilteredEntry&) -> OrderedWork::Step {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            ++worked;
            return [&] { ++stepsRun; };
        },
        3);
    for (int i = 0; i < 200; ++i) pool.submit(entryFor(i));
    // Steps that already ran inside the submit calls.
    const int ranWhileSubmitting = stepsRun;
    // Waits for all 200 entries' work without running any step.
    pool.finish(false);
    EXPECT_EQ(worked.load(), 200);
    EXPECT_EQ(stepsRun, ranWhileSubmitting);
    pool.finish();
    // The steps that finish(false) skipped are not run later.
    EXPECT_EQ(stepsRun, ranWhileSubmitting);  // nothing left to run
}

TEST(OrderedWorkTest, DestroyedWithWorkQueuedStopsTheWorkers) {
    std::atomic<int> worked{0};
    {
        OrderedWork pool(
            [&](const FilteredEntry&) -> OrderedWork::Step {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                ++worked;
                return {};
            },
            2);
        // At 300 µs an entry on two workers, the 64 entries need about 9.6 ms, so most are still
        // queued when the pool is destroyed.
        for (int i = 0; i < 64; ++i) pool.submit(entryFor(i));
    }
    EXPECT_LT(worked.load(), 64);  // the entries still queued were dropped
}

// With its one worker held up by an entry, the submitting thread works on the next entry
// itself while it waits, rather than sleep until the worker is done.
TEST(OrderedWorkTest, TheSubmittingThreadWorksOnEntriesWhileItWaits) {
    const auto submitting = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    bool firstStarted = false;
    bool secondWorked = false;
    bool secondOnSubmittingThread = false;
    bool firstReleased = false;
    std::vector<int> seen;
    // A single worker, so the only other thread that can work on entry 1 is the submitting thread.
    OrderedWork pool(
        [&](const FilteredEntry& entry) -> OrderedWork::Step {
            const int number = numberOf(entry);
            std::unique_lock lock(mutex);
            if (number == 0) {
                firstStarted = true;
                changed.notify_all();
                // Entry 0 holds the worker for up to 10 s until entry 1 has been worked;
                // firstReleased is true only if entry 1 was worked meanwhile on another thread.
                firstReleased = changed.wait_for(lock, std::chrono::seconds(10), [&] { return secondWorked; });
            } else {
                secondWorked = true;
                secondOnSubmittingThread = std::this_thread::get_id() == submitting;
                changed.notify_all();
            }
            return [&seen, number] { seen.push_back(number); };
        },
        1);
    pool.submit(entryFor(0));
    {
        std::unique_lock lock(mutex);
        // Waiting here keeps entry 1 out of the batch that the worker took with entry 0.
        changed.wait(lock, [&] { return firstStarted; });  // the worker holds entry 0 now
    }
    pool.submit(entryFor(1));
    // finish waits for entry 0 and works on entry 1 while it waits.
    pool.finish();
    EXPECT_TRUE(firstReleased);
    EXPECT_TRUE(secondOnSubmittingThread);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

// Once the run says stop (a step met an error that ends it), the steps left and the errors of
// their work are dropped.
TEST(OrderedWorkTest, StepsAfterTheStopAreDroppedWithTheirErrors) {
    std::vector<int> seen;
    bool stop = false;
    OrderedWork pool(
        [&](const FilteredEntry& entry) -> OrderedWork::Step {
            const int number = numberOf(entry);
            // This error belongs to an entry after the stop, so it is dropped with that entry's
            // step and finish does not throw.
            if (number == 30) throw std::runtime_error("work failed after the stop");
            return [&, number] {
                seen.push_back(number);
                if (number == 10) stop = true;
            };
        },
        3, [&] { return stop; });
    for (int i = 0; i < 100; ++i) pool.submit(entryFor(i));
    EXPECT_NO_THROW(pool.finish());
    std::vector<int> expected;
    for (int i = 0; i <= 10; ++i) expected.push_back(i);
    // Only the steps of 0 through 10 ran; the stop was raised inside 10's own step.
    EXPECT_EQ(seen, expected);
}

// An entry's work shares its parts: each runs once, idle workers help (here the other entries
// are cheap, so the workers are soon idle), and the steps keep their order.
TEST(OrderedWorkTest, SharedPartsRunOnceWithTheHelpOfIdleWorkers) {
    constexpr std::size_t kParts = 64;
    std::vector<std::atomic<int>> runs(kParts);
    std::mutex threadsMutex;
    std::set<std::thread::id> partThreads;
    std::vector<int> seen;
    // The work needs the pool to share its parts, but the pool does not exist yet when the work is
    // passed in, so this pointer is set right after construction.
    OrderedWork* shared = nullptr;
    OrderedWork pool(
        [&](const FilteredEntry& entry) -> OrderedWork::Step {
            const int number = numberOf(entry);
            if (number == 5) {
                // Entry 5's work splits into 64 parts of 500 µs each, which the idle workers can
                // help with.
                shared->shareParts(kParts, [&](std::size_t i) {
                    ++runs[i];
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                    std::lock_guard lock(threadsMutex);
                    partThreads.insert(std::this_thread::get_id());
                });
            }
            return [&seen, number] { seen.push_back(number); };
        },
        4);
    shared = &pool;
    for (int i = 0; i < 20; ++i) pool.submit(entryFor(i));
    pool.finish();
    for (std::size_t i = 0; i < kParts; ++i) EXPECT_EQ(runs[i].load(), 1) << "part " << i;
    // More than one thread ran parts, so the work was really shared.
    EXPECT_GT(partThreads.size(), 1u);
    ASSERT_EQ(seen.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST(OrderedWorkTest, APartsErrorIsRethrownOnceEveryPartHasEnded) {
    std::atomic<int> ended{0};
    bool caught = false;
    OrderedWork* shared = nullptr;
    OrderedWork pool(
        [&](const FilteredEntry&) -> OrderedWork::Step {
            try {
                shared->shareParts(32, [&](std::size_t i) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    ++ended;
                    if (i == 3) throw std::runtime_error("part 3");
                });
            } catch (const std::runtime_error& e) {
                // True only when the part's message comes back and all 32 parts had ended before
                // the rethrow.
                caught = std::string(e.what()) == "part 3" && ended.load() == 32;
            }
            return {};
        },
        3);
    shared = &pool;
    pool.submit(entryFor(0));
    pool.finish();
    EXPECT_TRUE(caught);
}

}  // namespace
}  // namespace qz
