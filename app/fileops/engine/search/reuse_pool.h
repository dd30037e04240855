// Objects reused from task to task by the worker threads of one run, so that their buffers stay
// allocated: made by `make` while none is free, kept until the pool ends.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qz {

template <typename T, typename Deleter = std::default_delete<T>>
class ReusePool {
public:
    using Pointer = std::unique_ptr<T, Deleter>;

    explicit ReusePool(std::function<Pointer()> make) : m_make(std::move(make)) {}

    Pointer take() {
        {
            std::lock_guard lock(m_mutex);
            if (!m_free.empty()) {
                Pointer item = std::move(m_free.back());
                m_free.pop_back();
                return item;
            }
        }
        return m_make();
    }
    void give(Pointer item) {
        std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(item));
    }

private:
    std::function<Pointer()> m_make;
    std::mutex m_mutex;
    std::vector<Pointer> m_free;
};

}  // namespace qz
