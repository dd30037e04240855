// A pool for one batch of work: threads take the next index until none is left.
#include "engine/actions/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/hardware_threads.h"

namespace qz {

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    const std::size_t threads = std::min<std::size_t>(hardwareThreads(), count);
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
    };
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(drain);
    drain();
}

}  // namespace qz
