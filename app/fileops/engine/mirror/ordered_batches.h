// Work on the entries of a walk spread over all cores in batches, with each entry's step run on
// the submitting thread in submission order. Handing work over a batch at a time keeps the cost
// of the hand-over small next to work that takes only a few system calls per entry.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/walker/filtered_entry.h"

namespace qz {

class OrderedBatches {
public:
    using Step = std::function<void()>;
    // Called on worker threads; may return an empty step. An exception is rethrown by its step.
    using Work = std::function<Step(const FilteredEntry&)>;
    // Called once by each worker for the work it does on all its entries, which may thus keep
    // state of its own from one entry to the next (open descriptors, say).
    using MakeWork = std::function<Work()>;

    explicit OrderedBatches(MakeWork makeWork, std::size_t batchSize = 32);
    ~OrderedBatches();
    OrderedBatches(const OrderedBatches&) = delete;
    OrderedBatches& operator=(const OrderedBatches&) = delete;

    // Queues an entry, then runs the steps that are ready; waits for the oldest batch while too
    // many are under way.
    void submit(const FilteredEntry& entry);
    // Hands over the last partial batch and runs every remaining step in order.
    void finish();

private:
    struct Batch {
        std::vector<FilteredEntry> entries;
        std::vector<Step> steps;
        bool ready = false;
    };

    void handOver();
    void workerLoop();
    // Runs the steps of the oldest batch once it is ready; false when there is none (or it is
    // not ready and `wait` is false).
    bool runOldest(bool wait);

    MakeWork m_makeWork;
    std::size_t m_batchSize;
    std::size_t m_window;
    std::unique_ptr<Batch> m_filling;
    std::deque<std::unique_ptr<Batch>> m_inOrder;  // submitting thread only
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_done;
    std::deque<Batch*> m_queue;  // waiting for a worker
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace qz
