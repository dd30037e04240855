// Running independent pieces of work on all cores.
#pragma once

#include <cstddef>
#include <functional>

namespace qz {

// Calls `work(i)` for every i below `count`, spread over up to one thread per core; returns when
// all calls have returned. `work` must not throw.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace qz
