// Work on entries spread over worker threads, with each result's step run on the submitting
// thread in submission order. Entries are handed to the workers in batches sized to the work's
// measured cost, and at most a bounded window of entries (about a few milliseconds of work per
// worker) is in flight at once. While the submitting thread waits for the oldest entry it works
// on entries itself.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/large_block.h"
#include "engine/walker/filtered_entry.h"

namespace qz {

class OrderedWork {
public:
    using Step = std::function<void()>;
    using Work = std::function<Step(const FilteredEntry&)>;
    using MakeWork = std::function<Work()>;

    // `threads` workers (0: one per core but one, whose place the submitting thread takes); `work`
    // must be safe to call from several threads. Once `skipSteps` answers true, the steps left
    // (and the errors of their work) are dropped instead of run.
    explicit OrderedWork(Work work, unsigned threads = 0, std::function<bool()> skipSteps = {});
    // As above, but each worker (and the submitting thread, once it helps) calls `makeWork` once
    // and runs its entries through the work it returned, which may thus keep state of its own
    // from one entry to the next. A thread takes at least `minBatch` consecutive entries at a time
    // (fewer only at the end or when the walk is slow), so such state serves whole runs of
    // neighbouring entries.
    OrderedWork(MakeWork makeWork, unsigned threads = 0, std::uint64_t minBatch = 1,
                std::function<bool()> skipSteps = {});
    ~OrderedWork();
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // Queues an entry; then runs the steps that are ready, waiting for the oldest while the
    // window is full.
    void submit(const FilteredEntry& entry);
    // Waits for every queued entry and runs the steps in order (or only waits, when `runSteps`
    // is false).
    void finish(bool runSteps = true);

    // From within the work of an entry: calls `part(i)` for every i below `count`, on this thread
    // and on the workers that have nothing else to do, and returns when all calls have returned.
    // An exception thrown by a part is rethrown here once every part has ended.
    void shareParts(std::size_t count, const std::function<void(std::size_t)>& part);

private:
    // One place of the ring the entries go through; reused, so its strings keep their buffers.
    struct Slot {
        explicit Slot(const FilteredEntry& first) : entry(first) {}
        FilteredEntry entry;
        Step step;
        std::exception_ptr error;
        std::atomic<std::uint64_t> done{0};  // the entry's number + 1 once its work has ended
    };

    // The parts of one entry's work that other workers may help with; on the stack of the worker
    // that shares them.
    struct SharedParts {
        SharedParts(std::size_t partCount, const std::function<void(std::size_t)>& run)
            : count(partCount), part(&run) {}
        std::size_t count;
        const std::function<void(std::size_t)>* part;
        std::atomic<std::size_t> next{0};  // the next part to take
        std::size_t ended = 0;             // parts run to their end; under m_mutex
        unsigned helpers = 0;              // other workers running its parts; under m_mutex
        std::exception_ptr error;          // the first part's exception; under m_mutex
    };

    void workerLoop();
    // What a worker found to do next.
    enum class Found { entries, parts, stop };
    // Looks for entries or offered parts, spinning a little before it sleeps; on `entries` the
    // batch [begin, end) is this worker's, on `parts` the shared parts (lock held).
    Found findWork(std::uint64_t& begin, std::uint64_t& end, SharedParts*& shared, std::unique_lock<std::mutex>& lock);
    // Claims the next batch of the entries handed over, if any.
    bool claimBatch(std::uint64_t& begin, std::uint64_t& end);
    // Runs the batch [begin, end) through `work` and adds its cost to the average.
    void runMeasured(const Work& work, std::uint64_t begin, std::uint64_t end);
    // Wakes one sleeping worker, if one sleeps.
    void wakeSleeper();
    // Takes and runs parts of `shared` until none is left; then counts them as ended (lock held
    // on entry and on return). The worker that shares them (`sharer`) offers them to the others
    // on the way; returns whether it did.
    bool runParts(SharedParts& shared, std::unique_lock<std::mutex>& lock, bool sharer);
    // Shared parts not yet taken, or nullptr; under m_mutex.
    SharedParts* openParts() const;
    // Runs `work` on entries [begin, end); returns how many ran (fewer when stopping).
    std::uint64_t runBatch(const Work& work, std::uint64_t begin, std::uint64_t end);
    // Entries per batch for the work's cost so far, and the window that goes with it.
    std::uint64_t batchSize() const;
    std::uint64_t window(std::uint64_t batch) const;
    // Makes the entries submitted so far available to the workers.
    void handOver();
    bool isDone(std::uint64_t number) const;
    void waitFor(std::uint64_t number);
    // Runs the oldest entry's step once its work has ended (waiting for it when `wait` is true);
    // false when there is nothing to run.
    bool runOldest(bool wait, bool runStep = true);
    Slot& slot(std::uint64_t number) const { return m_slots[number & m_mask]; }

    MakeWork m_makeWork;
    Work m_ownWork;  // the submitting thread's, made when it first works on entries
    std::function<bool()> m_skipSteps;
    unsigned m_threads;
    std::uint64_t m_minBatch;
    std::uint64_t m_maxBatch;
    std::uint64_t m_mask;  // ring size - 1; the ring holds the largest window and one more
    // The ring's storage; a slot is built when the first entry is submitted to it, so a short
    // run touches only the memory it uses.
    LargeBlock m_ring{0};
    Slot* m_slots = nullptr;
    // Entries are numbered in submission order; each counter is the number of the next one.
    std::uint64_t m_submitted = 0;                         // submitting thread only
    std::uint64_t m_ran = 0;                               // steps run; submitting thread only
    std::atomic<std::uint64_t> m_handedOver{0};            // written by the submitting thread
    std::chrono::steady_clock::time_point m_lastHandOver;  // submitting thread only
    std::atomic<std::uint64_t> m_taken{0};                 // claimed by the workers (or the submitting thread)
    std::atomic<unsigned> m_looking{0};                    // workers without work, spinning or asleep
    std::atomic<unsigned> m_sleeping{0};                   // workers asleep on m_queued; changed under m_mutex
    std::atomic<std::size_t> m_offered{0};                 // m_shared.size(), read without the lock
    std::atomic<std::uint64_t> m_nanosPerEntry{0};         // average cost of the work, 0 while unknown
    std::atomic<std::uint64_t> m_awaited;                  // the entry the submitting thread sleeps on
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_queued;      // workers wait here for entries
    std::condition_variable m_done;        // the submitting thread waits here for m_awaited
    std::vector<SharedParts*> m_shared;    // parts offered to idle workers; under m_mutex
    std::condition_variable m_partsEnded;  // a sharing worker waits here for its helpers
    std::vector<std::thread> m_workers;
};

}  // namespace qz
