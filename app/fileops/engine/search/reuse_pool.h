// Objects reused from task to task by the worker threads of one run, so that their buffers stay
// allocated: made by `make` while none is free, lent out and given back, and ended with the pool
// (those still lent out too, so a task dropped before it gave its object back loses nothing).
//
// The free objects are kept in shards, one per thread as a rule: a thread takes from its own
// shard, and an object goes back to the shard it was taken from, whichever thread gives it back.
// So a worker that takes and gives on every file contends with no other, and one that gives back
// what other threads took (the thread that writes their lines) meets each of them only briefly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qz {

template <typename T, typename Deleter = std::default_delete<T>>
class ReusePool {
    struct Node {
        std::unique_ptr<T, Deleter> object;
        std::size_t shard = 0;  // where it goes back to
    };

public:
    using Pointer = std::unique_ptr<T, Deleter>;

    // An object lent by take(); as small as a pointer, so it can travel in a step.
    class Lent {
    public:
        T* get() const { return m_node->object.get(); }
        T& operator*() const { return *get(); }
        T* operator->() const { return get(); }

    private:
        friend class ReusePool;
        explicit Lent(Node* node) : m_node(node) {}
        Node* m_node;
    };

    explicit ReusePool(std::function<Pointer()> make) : m_make(std::move(make)) {}

    // A free object of this thread's shard, or a new one; the pool keeps owning it.
    Lent take() {
        const std::size_t shard = shardOfThisThread();
        {
            Shard& own = m_shards[shard];
            std::lock_guard lock(own.mutex);
            if (!own.free.empty()) {
                Node* node = own.free.back();
                own.free.pop_back();
                return Lent(node);
            }
        }
        auto node = std::make_unique<Node>();
        node->object = m_make();
        node->shard = shard;
        Node* made = node.get();
        std::lock_guard lock(m_madeMutex);
        m_made.push_back(std::move(node));
        return Lent(made);
    }
    // Gives back an object that take() lent, for the next take() of its shard.
    void give(Lent lent) {
        Shard& home = m_shards[lent.m_node->shard];
        std::lock_guard lock(home.mutex);
        home.free.push_back(lent.m_node);
    }

private:
    static constexpr unsigned kShardBits = 4;
    static constexpr std::size_t kShards = std::size_t{1} << kShardBits;
    struct alignas(64) Shard {
        std::mutex mutex;
        std::vector<Node*> free;
    };

    static std::size_t shardOfThisThread() {
        // Thread ids are addresses as a rule, with their low bits the same: mixed before they are cut.
        const std::uint64_t id = std::hash<std::thread::id>{}(std::this_thread::get_id());
        return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> (64 - kShardBits));
    }

    std::function<Pointer()> m_make;
    std::array<Shard, kShards> m_shards;
    std::mutex m_madeMutex;
    std::vector<std::unique_ptr<Node>> m_made;  // every object made so far
};

}  // namespace qz
