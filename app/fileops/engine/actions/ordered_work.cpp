// Ordered parallel work: a shared queue feeds the workers; the submitting thread keeps the slots
// in submission order and runs each step when its slot is ready.
#include "engine/actions/ordered_work.h"

#include <algorithm>
#include <utility>

namespace qz {

OrderedWork::OrderedWork(Work work, unsigned threads) : m_work(std::move(work)) {
    const unsigned count = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    m_window = std::size_t{count} * 8;
    for (unsigned i = 0; i < count; ++i) m_workers.emplace_back([this] { workerLoop(); });
}

OrderedWork::~OrderedWork() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    for (auto& worker : m_workers) worker.join();
}

void OrderedWork::workerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        Slot* slot = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        Step step;
        std::exception_ptr error;
        try {
            step = m_work(slot->entry);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        slot->step = std::move(step);
        slot->error = error;
        slot->ready = true;
        m_done.notify_all();
    }
}

bool OrderedWork::runOldest(bool wait, bool runStep) {
    if (m_inOrder.empty()) return false;
    Slot& slot = *m_inOrder.front();
    {
        std::unique_lock lock(m_mutex);
        if (!slot.ready && !wait) return false;
        m_done.wait(lock, [&] { return slot.ready; });
    }
    std::unique_ptr<Slot> owned = std::move(m_inOrder.front());
    m_inOrder.pop_front();
    if (!runStep) return true;
    if (owned->error) std::rethrow_exception(owned->error);
    if (owned->step) owned->step();
    return true;
}

void OrderedWork::submit(const FilteredEntry& entry) {
    auto slot = std::make_unique<Slot>();
    slot->entry = entry;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(slot.get());
    }
    m_queued.notify_one();
    m_inOrder.push_back(std::move(slot));
    while (runOldest(m_inOrder.size() > m_window)) {
    }
}

void OrderedWork::finish(bool runSteps) {
    while (runOldest(true, runSteps)) {
    }
}

}  // namespace qz
