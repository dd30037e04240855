// Work on entries spread over worker threads, with each result's step run on the submitting
// thread in submission order. At most a bounded window of entries is in flight at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/walker/filtered_entry.h"

namespace qz {

class OrderedWork {
public:
    using Step = std::function<void()>;
    using Work = std::function<Step(const FilteredEntry&)>;

    // `threads` workers (0: one per core); `work` must be safe to call from several threads.
    OrderedWork(Work work, unsigned threads = 0);
    ~OrderedWork();
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // Queues an entry; first runs the steps that are ready, waiting for the oldest while the
    // window is full.
    void submit(const FilteredEntry& entry);
    // Waits for every queued entry and runs the steps in order (or only waits, when `runSteps`
    // is false).
    void finish(bool runSteps = true);

private:
    struct Slot {
        FilteredEntry entry;
        Step step;
        std::exception_ptr error;
        bool ready = false;
    };

    void workerLoop();
    // Runs the oldest slot's step once it is ready (waiting for it when `wait` is true);
    // false when there is nothing to run.
    bool runOldest(bool wait, bool runStep = true);

    Work m_work;
    std::size_t m_window;
    std::deque<std::unique_ptr<Slot>> m_inOrder;  // submitting thread only
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_done;
    std::deque<Slot*> m_queue;  // waiting for a worker
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace qz
