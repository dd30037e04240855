// Ordered parallel work: the entries go through a ring of slots in submission order. The
// submitting thread hands them over a batch at a time by publishing a counter; a worker claims a
// batch with a compare-and-swap, marks each slot done, and wakes the submitting thread only for
// the entry it sleeps on. Batches hold about kBatchNanos of work, so cheap work costs one claim
// per batch, not per entry, and costly work still spreads one entry at a time. A worker or the
// submitting thread that finds nothing to do spins for a while before it sleeps: on a walk of
// small files the next batch comes within microseconds, and a sleep and a wake-up per batch would
// cost more than the work (and make every hand-over a system call).
#include "engine/actions/ordered_work.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
#include <memory>
#include <utility>

#include "engine/platform/hardware_threads.h"

namespace qz {
namespace {

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
// A batch holds about this much work: waking a worker costs some microseconds and claiming a
// batch a contended atomic, so cheap work goes over in large batches and costly work one entry
// at a time.
constexpr std::uint64_t kBatchNanos = 500'000;
constexpr std::uint64_t kMaxBatch = 256;
constexpr std::uint64_t kBatchesPerWorker = 4;  // in flight, so no worker runs dry between hand-overs
// Work in flight per worker, in time: a worker that loses its core for a scheduler tick or two,
// or one entry far costlier than the others (a large file among small ones), then holds the steps
// in order back for less than this, and the other workers do not run dry meanwhile. Costly work
// has few entries in flight, so the lines buffered for them stay bounded too.
constexpr std::uint64_t kWindowNanosPerWorker = 10'000'000;
constexpr std::uint64_t kMinWindowPerWorker = 64;  // entries, however costly
constexpr std::uint64_t kMaxWindow = 8192;         // entries, however cheap
// Entries wait no longer than this for their batch to fill when the walk is slow.
constexpr std::chrono::steady_clock::duration kMaxHandOverGap = std::chrono::milliseconds(1);
// How long a thread that waits spins before it sleeps.
constexpr std::chrono::steady_clock::duration kSpinTime = std::chrono::microseconds(50);

// A hint to the core that this thread spins.
void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Calls `ready` until it answers true or kSpinTime has passed; returns its last answer.
template <typename Ready>
bool spinUntil(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + kSpinTime;
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (ready()) return true;
            spinPause();
        }
        if (std::chrono::steady_clock::now() >= until) return false;
    }
}

}  // namespace

OrderedWork::OrderedWork(Work work, unsigned threads, std::function<bool()> skipSteps)
    : OrderedWork(MakeWork([work = std::move(work)] { return work; }), threads, 1, std::move(skipSteps)) {}

OrderedWork::OrderedWork(MakeWork makeWork, unsigned threads, std::uint64_t minBatch, std::function<bool()> skipSteps)
    : m_makeWork(std::move(makeWork)), m_skipSteps(std::move(skipSteps)), m_awaited(kNone) {
    // The submitting thread works on entries too while it waits, so it takes the place of one worker.
    m_threads = threads != 0 ? threads : std::max(2u, hardwareThreads()) - 1;
    m_maxBatch = std::clamp<std::uint64_t>(kMaxWindow / (std::uint64_t{m_threads} * kBatchesPerWorker), 1, kMaxBatch);
    m_minBatch = std::clamp<std::uint64_t>(minBatch, 1, m_maxBatch);
    m_mask = std::bit_ceil(kMaxWindow + 1) - 1;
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
    const std::uint64_t nanos = m_nanosPerEntry.load(std::memory_order_relaxed);
    const std::uint64_t inTime = nanos == 0 ? 0 : kWindowNanosPerWorker / nanos;
    const std::uint64_t perWorker = std::max({kMinWindowPerWorker, kBatchesPerWorker * batch, inTime});
    return std::min(kMaxWindow, std::uint64_t{m_threads} * perWorker);
}

bool OrderedWork::claimBatch(std::uint64_t& begin, std::uint64_t& end) {
    begin = m_taken.load(std::memory_order_relaxed);
    for (;;) {
        const std::uint64_t available = m_handedOver.load(std::memory_order_acquire);
        if (begin >= available) return false;
        end = begin + std::min(available - begin, batchSize());
        if (m_taken.compare_exchange_weak(begin, end, std::memory_order_acq_rel, std::memory_order_relaxed)) {
            // More than one batch waits: a sleeping worker takes the next.
            if (end < available) wakeSleeper();
            return true;
        }
    }
}

void OrderedWork::wakeSleeper() {
    // Sequentially consistent with the sleeper's count and the counters it checks under the
    // lock: either this thread sees it asleep, or it sees the new entries before it sleeps.
    if (m_sleeping.load() == 0) return;
    { const std::lock_guard lock(m_mutex); }
    m_queued.notify_one();
}

OrderedWork::Found OrderedWork::findWork(std::uint64_t& begin, std::uint64_t& end, SharedParts*& shared,
                                         std::unique_lock<std::mutex>& lock) {
    const auto partsOffered = [&] {
        if (m_offered.load(std::memory_order_relaxed) == 0) return false;
        lock.lock();
        shared = openParts();
        if (shared != nullptr) return true;
        lock.unlock();
        return false;
    };
    // Parts of an entry already under way come first: the steps in order wait for it.
    const auto found = [&] {
        return m_stopping.load(std::memory_order_relaxed) || partsOffered() || claimBatch(begin, end);
    };
    for (;;) {
        if (spinUntil(found)) break;
        lock.lock();
        ++m_sleeping;
        m_queued.wait(lock,
                      [&] { return m_stopping || m_taken.load() < m_handedOver.load() || openParts() != nullptr; });
        --m_sleeping;
        lock.unlock();
        if (found()) break;
    }
    if (lock.owns_lock()) return Found::parts;
    return m_stopping.load(std::memory_order_relaxed) ? Found::stop : Found::entries;
}

void OrderedWork::workerLoop() {
    const Work work = m_makeWork();
    std::unique_lock lock(m_mutex, std::defer_lock);
    for (;;) {
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
        SharedParts* shared = nullptr;
        m_looking.fetch_add(1, std::memory_order_relaxed);
        const Found found = findWork(begin, end, shared, lock);
        m_looking.fetch_sub(1, std::memory_order_relaxed);
        if (found == Found::stop) return;
        if (found == Found::parts) {
            ++shared->helpers;
            runParts(*shared, lock, false);
            if (--shared->helpers == 0 && shared->ended == shared->count) m_partsEnded.notify_all();
            lock.unlock();
            continue;
        }
        runMeasured(work, begin, end);
    }
}

void OrderedWork::runMeasured(const Work& work, std::uint64_t begin, std::uint64_t end) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t count = runBatch(work, begin, end);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (count == 0) return;
    const auto nanos = static_cast<std::uint64_t>(std::chrono::nanoseconds(elapsed).count());
    const std::uint64_t perEntry = std::max<std::uint64_t>(1, nanos / count);
    // A race between threads loses one measurement at most: the average stays an estimate.
    const std::uint64_t average = m_nanosPerEntry.load(std::memory_order_relaxed);
    m_nanosPerEntry.store(average == 0 ? perEntry : (3 * average + perEntry) / 4, std::memory_order_relaxed);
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
        if (sharer && !offered && m_looking.load(std::memory_order_relaxed) > 0) {
            std::lock_guard offering(m_mutex);
            m_shared.push_back(&shared);
            m_offered.store(m_shared.size(), std::memory_order_relaxed);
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
    if (runParts(shared, lock, true)) {
        m_shared.erase(std::find(m_shared.begin(), m_shared.end(), &shared));
        m_offered.store(m_shared.size(), std::memory_order_relaxed);
    }
    m_partsEnded.wait(lock, [&] { return shared.ended == shared.count && shared.helpers == 0; });
    if (shared.error) std::rethrow_exception(shared.error);
}

void OrderedWork::handOver() {
    if (m_handedOver.load(std::memory_order_relaxed) == m_submitted) return;
    m_handedOver.store(m_submitted);
    wakeSleeper();
    m_lastHandOver = std::chrono::steady_clock::now();
}

bool OrderedWork::isDone(std::uint64_t number) const { return slot(number).done.load() == number + 1; }

void OrderedWork::waitFor(std::uint64_t number) {
    if (number >= m_handedOver.load(std::memory_order_relaxed)) handOver();
    // While the entry is under way, this thread works on entries nobody has taken yet: they are
    // handed over, so only the workers or this thread can run them.
    const auto claimable = [&] {
        return m_taken.load(std::memory_order_relaxed) < m_handedOver.load(std::memory_order_relaxed);
    };
    while (!isDone(number)) {
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
        if (claimBatch(begin, end)) {
            if (!m_ownWork) m_ownWork = m_makeWork();
            runMeasured(m_ownWork, begin, end);
            continue;
        }
        if (!spinUntil([&] { return isDone(number) || claimable(); })) break;
    }
    if (isDone(number)) return;
    // Nothing is left to take: only the workers' batches under way remain, and no more come
    // until this thread hands them over.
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
    if (!runStep || (m_skipSteps && m_skipSteps())) return true;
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
