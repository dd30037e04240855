// Ordered parallel work: the entries go through a ring of slots in submission order. The
// submitting thread hands them over a batch at a time; a worker takes a batch, marks each slot
// done, and wakes the submitting thread only for the entry it sleeps on. Batches hold about
// kBatchNanos of work, so cheap work costs a lock per batch, not per entry, and costly work still
// spreads one entry at a time.
#include "engine/actions/ordered_work.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
#include <memory>
#include <utility>

namespace qz {
namespace {

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
// A batch holds about this much work: waking a worker costs some microseconds, taking a batch
// a lock, so cheap work goes over in large batches and costly work one entry at a time.
constexpr std::uint64_t kBatchNanos = 500'000;
constexpr std::uint64_t kMaxBatch = 256;
constexpr std::uint64_t kBatchesPerWorker = 4;  // in flight, so no worker runs dry between hand-overs
// Wide enough that one entry far costlier than the others (a large file among small ones) does
// not hold the rest of the workers idle behind it.
constexpr std::uint64_t kMinWindowPerWorker = 64;
constexpr std::uint64_t kMaxWindow = 8192;  // entries, when the batches are large
// Entries wait no longer than this for their batch to fill when the walk is slow.
constexpr std::chrono::steady_clock::duration kMaxHandOverGap = std::chrono::milliseconds(1);

}  // namespace

OrderedWork::OrderedWork(Work work, unsigned threads)
    : OrderedWork(MakeWork([work = std::move(work)] { return work; }), threads) {}

OrderedWork::OrderedWork(MakeWork makeWork, unsigned threads, std::uint64_t minBatch)
    : m_makeWork(std::move(makeWork)), m_awaited(kNone) {
    m_threads = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    m_maxBatch = std::clamp<std::uint64_t>(kMaxWindow / (std::uint64_t{m_threads} * kBatchesPerWorker), 1, kMaxBatch);
    m_minBatch = std::clamp<std::uint64_t>(minBatch, 1, m_maxBatch);
    m_mask = std::bit_ceil(window(m_maxBatch) + 1) - 1;
    m_lastHandOver = std::chrono::steady_clock::now();
    m_ring = LargeBlock((m_mask + 1) * sizeof(Slot));
    m_slots = reinterpret_cast<Slot*>(m_ring.data());
    for (unsigned i = 0; i < m_threads; ++i) m_workers.emplace_back([this] { workerLoop(); });
}

OrderedWork::~OrderedWork() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    std::destroy_n(m_slots, std::min(m_submitted, m_mask + 1));
}

std::uint64_t OrderedWork::batchSize() const {
    const std::uint64_t nanos = m_nanosPerEntry.load(std::memory_order_relaxed);
    if (nanos == 0) return m_minBatch;
    return std::clamp<std::uint64_t>(kBatchNanos / nanos, m_minBatch, m_maxBatch);
}

std::uint64_t OrderedWork::window(std::uint64_t batch) const {
    return std::uint64_t{m_threads} * std::max(kMinWindowPerWorker, kBatchesPerWorker * batch);
}

void OrderedWork::workerLoop() {
    const Work work = m_makeWork();
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_idleHint.store(m_idle, std::memory_order_relaxed);
        m_queued.wait(lock, [&] { return m_stopping || m_taken < m_handedOver || openParts() != nullptr; });
        --m_idle;
        m_idleHint.store(m_idle, std::memory_order_relaxed);
        if (m_stopping) return;
        // Parts of an entry already under way come first: the steps in order wait for it.
        if (SharedParts* shared = openParts()) {
            ++shared->helpers;
            runParts(*shared, lock, false);
            if (--shared->helpers == 0 && shared->ended == shared->count) m_partsEnded.notify_all();
            continue;
        }
        const std::uint64_t begin = m_taken;
        m_taken += std::min(m_handedOver - begin, batchSize());
        const std::uint64_t end = m_taken;
        if (m_taken < m_handedOver && m_idle > 0) m_queued.notify_one();
        lock.unlock();

        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t count = runBatch(work, begin, end);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        lock.lock();
        if (count == 0) continue;
        const auto nanos = static_cast<std::uint64_t>(std::chrono::nanoseconds(elapsed).count());
        const std::uint64_t perEntry = std::max<std::uint64_t>(1, nanos / count);
        const std::uint64_t average = m_nanosPerEntry.load(std::memory_order_relaxed);
        m_nanosPerEntry.store(average == 0 ? perEntry : (3 * average + perEntry) / 4, std::memory_order_relaxed);
    }
}

std::uint64_t OrderedWork::runBatch(const Work& work, std::uint64_t begin, std::uint64_t end) {
    for (std::uint64_t number = begin; number < end; ++number) {
        if (m_stopping.load(std::memory_order_relaxed)) return number - begin;
        Slot& place = slot(number);
        try {
            place.step = work(place.entry);
        } catch (...) {
            place.error = std::current_exception();
        }
        // Sequentially consistent with waitFor's store and load of m_awaited: either the
        // submitting thread sees this entry done, or this thread sees it waiting and wakes it.
        place.done.store(number + 1);
        if (m_awaited.load() == number) {
            std::lock_guard lock(m_mutex);
            m_done.notify_one();
        }
    }
    return end - begin;
}

OrderedWork::SharedParts* OrderedWork::openParts() const {
    for (SharedParts* shared : m_shared) {
        if (shared->next.load(std::memory_order_relaxed) < shared->count) return shared;
    }
    return nullptr;
}

// A sharing worker (`sharer`) offers its parts to the others only once one of them is idle:
// while all are busy with entries of their own, helping would only make it wait for them at the
// end. Returns whether the parts were offered.
bool OrderedWork::runParts(SharedParts& shared, std::unique_lock<std::mutex>& lock, bool sharer) {
    lock.unlock();
    bool offered = false;
    std::size_t ran = 0;
    std::exception_ptr error;
    for (std::size_t i = shared.next.fetch_add(1); i < shared.count; i = shared.next.fetch_add(1)) {
        try {
            (*shared.part)(i);
        } catch (...) {
            if (!error) error = std::current_exception();
        }
        ++ran;
        if (sharer && !offered && m_idleHint.load(std::memory_order_relaxed) > 0) {
            std::lock_guard offering(m_mutex);
            m_shared.push_back(&shared);
            m_queued.notify_all();
            offered = true;
        }
    }
    lock.lock();
    shared.ended += ran;
    if (error && !shared.error) shared.error = error;
    return offered;
}

void OrderedWork::shareParts(std::size_t count, const std::function<void(std::size_t)>& part) {
    SharedParts shared(count, part);
    std::unique_lock lock(m_mutex);
    if (runParts(shared, lock, true)) m_shared.erase(std::find(m_shared.begin(), m_shared.end(), &shared));
    m_partsEnded.wait(lock, [&] { return shared.ended == shared.count && shared.helpers == 0; });
    if (shared.error) std::rethrow_exception(shared.error);
}

void OrderedWork::handOver() {
    if (m_handedOver == m_submitted) return;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_handedOver = m_submitted;
        wake = m_idle > 0;
    }
    if (wake) m_queued.notify_one();
    m_lastHandOver = std::chrono::steady_clock::now();
}

bool OrderedWork::isDone(std::uint64_t number) const { return slot(number).done.load() == number + 1; }

void OrderedWork::waitFor(std::uint64_t number) {
    if (number >= m_handedOver) handOver();
    std::unique_lock lock(m_mutex);
    m_awaited.store(number);
    m_done.wait(lock, [&] { return isDone(number); });
    m_awaited.store(kNone);
}

bool OrderedWork::runOldest(bool wait, bool runStep) {
    if (m_ran == m_submitted) return false;
    if (!isDone(m_ran)) {
        if (!wait) return false;
        // The entries of a batch end one after another: waiting for the oldest alone would put
        // this thread to sleep and wake it once per entry. It waits for a batch's worth at once.
        waitFor(std::min(m_submitted - 1, m_ran + batchSize() - 1));
        if (!isDone(m_ran)) waitFor(m_ran);
    }
    Slot& place = slot(m_ran);
    const Step step = std::exchange(place.step, nullptr);
    const std::exception_ptr error = std::exchange(place.error, nullptr);
    ++m_ran;
    if (!runStep) return true;
    if (error) std::rethrow_exception(error);
    if (step) step();
    return true;
}

void OrderedWork::submit(const FilteredEntry& entry) {
    // The ring holds a full window and one more; it is full only when steps that threw left
    // the window overfull, and then the oldest make room.
    while (m_submitted - m_ran > m_mask) runOldest(true);
    if (m_submitted <= m_mask) {
        std::construct_at(&m_slots[m_submitted], entry);
    } else {
        slot(m_submitted).entry = entry;  // assigned, so the slot's strings keep their buffers
    }
    ++m_submitted;
    const std::uint64_t batch = batchSize();
    if (m_submitted - m_handedOver >= batch || std::chrono::steady_clock::now() - m_lastHandOver > kMaxHandOverGap) {
        handOver();
    }
    while (runOldest(m_submitted - m_ran > window(batch))) {
    }
}

void OrderedWork::finish(bool runSteps) {
    handOver();
    while (runOldest(true, runSteps)) {
    }
}

}  // namespace qz
