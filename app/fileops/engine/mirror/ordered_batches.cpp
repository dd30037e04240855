// Ordered batches: a shared queue of batches feeds the workers; the submitting thread keeps the
// batches in order and runs their steps once a batch is done.
#include "engine/mirror/ordered_batches.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/platform/hardware_threads.h"

namespace qz {

OrderedBatches::OrderedBatches(MakeWork makeWork, std::size_t batchSize)
    : m_makeWork(std::move(makeWork)), m_batchSize(std::max<std::size_t>(1, batchSize)) {
    const unsigned count = hardwareThreads();
    m_window = std::size_t{count} * 4;
    for (unsigned i = 0; i < count; ++i) m_workers.emplace_back([this] { workerLoop(); });
}

OrderedBatches::~OrderedBatches() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

void OrderedBatches::workerLoop() {
    const Work work = m_makeWork();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        Batch* batch = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        batch->steps.reserve(batch->entries.size());
        for (const FilteredEntry& entry : batch->entries) {
            try {
                batch->steps.push_back(work(entry));
            } catch (...) {
                batch->steps.push_back([error = std::current_exception()] { std::rethrow_exception(error); });
            }
        }
        lock.lock();
        batch->ready = true;
        m_done.notify_one();  // only the submitting thread waits for batches
    }
}

void OrderedBatches::handOver() {
    if (!m_filling || m_filling->entries.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(m_filling.get());
    }
    m_queued.notify_one();
    m_inOrder.push_back(std::move(m_filling));
}

bool OrderedBatches::runOldest(bool wait) {
    if (m_inOrder.empty()) return false;
    Batch& batch = *m_inOrder.front();
    {
        std::unique_lock lock(m_mutex);
        if (!batch.ready && !wait) return false;
        m_done.wait(lock, [&] { return batch.ready; });
    }
    const std::unique_ptr<Batch> owned = std::move(m_inOrder.front());
    m_inOrder.pop_front();
    for (const Step& step : owned->steps) {
        if (step) step();
    }
    return true;
}

void OrderedBatches::submit(const FilteredEntry& entry) {
    if (!m_filling) {
        m_filling = std::make_unique<Batch>();
        m_filling->entries.reserve(m_batchSize);
    }
    m_filling->entries.push_back(entry);
    if (m_filling->entries.size() < m_batchSize) return;
    handOver();
    while (runOldest(m_inOrder.size() > m_window)) {
    }
}

void OrderedBatches::finish() {
    handOver();
    while (runOldest(true)) {
    }
}

}  // namespace qz
