// The tree lister's scheduling: a heap of directories waiting to be read, ordered as the walk
// needs them; worker threads take the earliest while the read-ahead window has room, and the
// calling thread walks the finished listings depth first with an explicit stack (no recursion
// per level), reading a directory itself when no worker has taken it yet.
//
// Workers are added as the walk shows it needs them: one to begin with, and one more each time
// the walk reaches a directory that the workers have not finished reading. A walk held back by
// slow work on its entries (a search, say) keeps few readers and leaves the cores to that work; a
// walk that only lists soon has a reader per core.
#include "engine/walker/tree_lister.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "engine/platform/hardware_threads.h"
#include "engine/walker/descriptor_budget.h"
#include "engine/walker/dir_task.h"

namespace qz {

using lister_detail::Anchor;
using lister_detail::DirTask;

namespace {

// Open directories a walk keeps for opening their children, at most (a quarter of the
// process's descriptor limit when that is less).
constexpr std::size_t kMostAnchors = 256;
// Directories read ahead of the walk and not yet reached by it.
constexpr unsigned kReadAheadWindow = 1024;
// Workers stopped by a full window go on once the walk has brought it down to this.
constexpr unsigned kReadAheadResume = kReadAheadWindow * 3 / 4;

// How long the walk waits awake for a directory a worker is reading before it reads it itself.
constexpr std::chrono::microseconds kAwakeWait{100};

// A hint to the core that this thread spins (not the POSIX pause(), which sleeps until a signal).
void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

struct LaterFirst {
    bool operator()(const std::shared_ptr<DirTask>& a, const std::shared_ptr<DirTask>& b) const {
        return a->key > b->key;
    }
};

}  // namespace

struct TreeLister::Impl {
    std::string root;
    lister_detail::ReadContext context;
    Glob glob;
    Classify classify;
    unsigned threads = 1;

    std::mutex mutex;
    std::condition_variable workAvailable;
    std::priority_queue<std::shared_ptr<DirTask>, std::vector<std::shared_ptr<DirTask>>, LaterFirst> pending;
    std::atomic<unsigned> readAhead{0};  // directories workers read that the walk has not reached
    unsigned idle = 0;                   // workers waiting for work
    bool stopping = false;
    std::vector<std::thread> workers;
    std::atomic<int> openAnchors{0};

    Impl(std::string rootPath, char separator, Glob pattern, Classify classifier, unsigned threadCount, bool fullStatus)
        : root(std::move(rootPath)), glob(std::move(pattern)), classify(std::move(classifier)) {
        context.fullStatus = fullStatus;
        context.openAnchors = &openAnchors;
        context.anchorBudget = static_cast<int>(descriptorShare(4, kMostAnchors));
        context.shownRoot = root;
        if (context.shownRoot.empty() || context.shownRoot.back() != separator) context.shownRoot += separator;
        context.separator = separator;
        context.glob = &glob;
        context.classify = &classify;
        threads = threadCount != 0 ? threadCount : hardwareThreads();
    }

    ~Impl() { stopWorkers(); }

    // After a read: queue the directories found (lock held); returns how many idle workers to
    // wake, only those that have something to do. A worker goes on with one of the new
    // directories itself.
    std::size_t finish(DirTask& task, bool byWorker) {
        std::size_t queued = 0;
        if (task.superseded) {
            // The walk read this directory itself meanwhile and queued its own children.
            task.phase.store(DirTask::Phase::done, std::memory_order_release);
            return 0;
        }
        if (threads > 1) {
            for (auto& child : task.children) {
                if (child.sub) {
                    pending.push(child.sub);
                    ++queued;
                }
            }
        }
        // Last: the walk may take a finished task's children without the lock.
        task.phase.store(DirTask::Phase::done, std::memory_order_release);
        if (byWorker && queued > 0) --queued;
        return std::min<std::size_t>(queued, idle);
    }

    // Wakes `count` idle workers; without the lock, which a woken worker wants at once.
    void wake(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) workAvailable.notify_one();
    }

    void workerLoop() {
        // What the last directory read leaves behind (its task, its parent's descriptor, its path)
        // is let go outside the lock: dropping a descriptor may close it.
        std::shared_ptr<DirTask> task;
        std::shared_ptr<Anchor> parent;
        std::string path;
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            workAvailable.wait(lock, [&] { return stopping || (!pending.empty() && readAhead < kReadAheadWindow); });
            --idle;
            if (stopping) break;
            std::shared_ptr<DirTask> next = pending.top();
            pending.pop();
            if (next->phase != DirTask::Phase::pending) continue;  // the walk read it itself
            next->phase = DirTask::Phase::reading;
            next->prefetched = true;
            ++readAhead;
            lock.unlock();
            task = std::move(next);
            parent.reset();
            std::string().swap(path);
            lister_detail::readDirectory(*task, context);
            lock.lock();
            // The children hold all the walk needs from here on: letting go of the ancestor's
            // descriptor and of the path now keeps a deep walk's open directories and memory
            // small, however far the readers run ahead. (Under the lock and before the task is
            // done: until then the walk may copy them to read the directory itself.)
            parent = std::move(task->anchor);
            path.swap(task->relative);
            const std::size_t count = finish(*task, true);
            if (count > 0) {
                lock.unlock();
                wake(count);
                lock.lock();
            }
        }
        lock.unlock();
    }

    void stopWorkers() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        workAvailable.notify_all();
        for (auto& worker : workers) worker.join();
        workers.clear();
    }

    // Watches a task a worker reads, without the lock, for up to kAwakeWait; true once it is done.
    static bool awaitBriefly(const DirTask& task) {
        const auto until = std::chrono::steady_clock::now() + kAwakeWait;
        for (;;) {
            for (int i = 0; i < 64; ++i) {
                if (task.phase.load(std::memory_order_acquire) == DirTask::Phase::done) return true;
                spinPause();
            }
            if (std::chrono::steady_clock::now() >= until) return false;
        }
    }

    // Reads a task marked as being read on the walk's thread, outside the lock (held on entry and
    // on return); returns how many idle workers to wake for its children.
    std::size_t readHere(DirTask& task, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        lister_detail::readDirectory(task, context);
        lock.lock();
        return finish(task, false);
    }

    // Makes `task`'s listing available to the walk: reads it here unless a worker has it. A
    // worker that has had it for longer than a read takes has lost its core, as a rule, on a busy
    // machine: the walk then reads the directory itself rather than wait for that core, and
    // `task` becomes the walk's own copy.
    void obtain(std::shared_ptr<DirTask>& task) {
        if (task->phase.load(std::memory_order_acquire) == DirTask::Phase::done) {
            // Read ahead by a worker, which took it off the heap: no other thread touches it now,
            // so the walk goes on without the lock, which the workers keep busy.
            release(*task);
            reachedReadAhead();
            return;
        }
        std::unique_lock lock(mutex);
        std::size_t woken = 0;
        const bool prefetched = task->prefetched;
        if (task->phase == DirTask::Phase::pending) {
            // The walk needs the earliest directory, so it is normally the heap's top.
            if (!pending.empty() && pending.top() == task) pending.pop();
            task->phase = DirTask::Phase::reading;
            woken = readHere(*task, lock);
        } else {
            // A worker is reading it, for a few tens of microseconds as a rule: waiting that long
            // awake spares the walk a sleep and a wake-up, which cost more here than the read.
            lock.unlock();
            const bool done = awaitBriefly(*task);
            lock.lock();
            if (!done && task->phase != DirTask::Phase::done) {
                task->superseded = true;  // the worker reads its own copy to the end and drops it
                auto own = std::make_shared<DirTask>();
                own->key = task->key;  // the worker only reads these four
                own->relative = task->relative;
                own->state = task->state;
                own->anchor = task->anchor;
                own->phase = DirTask::Phase::reading;
                task = std::move(own);
                woken = readHere(*task, lock);
            }
        }
        release(*task);
        // One more worker while there are fewer than `threads` and directories wait to be read;
        // only the walk's thread changes `workers` (before stopWorkers).
        const bool addWorker = threads > 1 && workers.size() < threads && !pending.empty();
        lock.unlock();
        wake(woken);
        if (prefetched) reachedReadAhead();
        if (addWorker) workers.emplace_back([this] { workerLoop(); });
    }

    // The walk needs only the children from here on. (Swapped out: assigning an empty string
    // would keep the room, and a deep walk's stack would hold a path's worth per level.)
    static void release(DirTask& task) {
        std::string().swap(task.key);
        std::string().swap(task.relative);
        task.state = GlobState();
        task.anchor.reset();
    }

    // The walk has reached a directory a worker read ahead (lock not held). Workers that found
    // the window full sleep until a quarter of it is free again, and then all go on: one wake-up
    // per directory would cost the walk more than the directory itself.
    void reachedReadAhead() {
        if (readAhead.fetch_sub(1, std::memory_order_relaxed) - 1 != kReadAheadResume) return;
        { const std::lock_guard lock(mutex); }  // a worker that just saw the window full is waiting now
        workAvailable.notify_all();
    }

    bool run(const EntrySink& onEntry, const ErrorSink& onError) {
        const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (rootFd < 0) {
            return onError("cannot list " + root + ": " + std::strerror(errno));
        }
        auto top = std::make_shared<DirTask>();
        top->state = glob.start();
        top->anchor = std::make_shared<Anchor>(rootFd, 0, nullptr);

        struct Frame {
            std::shared_ptr<DirTask> task;
            std::size_t next = 0;
            std::size_t length = 0;  // of the directory's shown path
        };
        FilteredEntry entry;  // handed to the sink; its path keeps its room from entry to entry
        // The shown path of the directory walked, separator included: entries carry only names.
        std::string directory = context.shownRoot;
        std::vector<Frame> stack;
        obtain(top);
        stack.push_back(Frame{std::move(top), 0, directory.size()});
        if (!stack.back().task->error.empty() && !onError(stack.back().task->error)) return false;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            auto& children = frame.task->children;
            if (frame.next == children.size()) {
                stack.pop_back();
                continue;
            }
            directory.resize(frame.length);
            lister_detail::Child& child = children[frame.next++];
            const std::string_view name = frame.task->name(child);
            if (child.matched) {
                entry.path.assign(directory).append(name);
                entry.stat = child.stat;
                entry.reason = std::move(child.reason);
                if (!onEntry(entry)) return false;
            }
            if (child.sub) {
                std::shared_ptr<DirTask> sub = std::move(child.sub);
                obtain(sub);
                if (!sub->error.empty() && !onError(sub->error)) return false;
                directory.append(name).push_back(context.separator);
                stack.push_back(Frame{std::move(sub), 0, directory.size()});
            }
        }
        return true;
    }
};

TreeLister::TreeLister(std::string root, char separator, Glob glob, Classify classify, unsigned threads,
                       bool fullStatus)
    : m_impl(std::make_unique<Impl>(std::move(root), separator, std::move(glob), std::move(classify), threads,
                                    fullStatus)) {}

TreeLister::~TreeLister() = default;

bool TreeLister::run(const EntrySink& onEntry, const ErrorSink& onError) {
    const bool completed = m_impl->run(onEntry, onError);
    m_impl->stopWorkers();
    return completed;
}

}  // namespace qz
