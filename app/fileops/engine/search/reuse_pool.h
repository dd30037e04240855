// Objects reused from task to task by the worker threads of one run, so that their buffers stay
// allocated: made by `make` while none is free, kept until the pool ends.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qz {

template <typename T>
class ReusePool {
public:
    explicit ReusePool(std::function<std::unique_ptr<T>()> make) : m_make(std::move(make)) {}

    std::unique_ptr<T> take() {
        {
            std::lock_guard lock(m_mutex);
            if (!m_free.empty()) {
                std::unique_ptr<T> item = std::move(m_free.back());
                m_free.pop_back();
                return item;
            }
        }
        return m_make();
    }
    void give(std::unique_ptr<T> item) {
        std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(item));
    }

private:
    std::function<std::unique_ptr<T>()> m_make;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<T>> m_free;
};

}  // namespace qz
