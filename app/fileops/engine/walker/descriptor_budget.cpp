// The descriptor share from the process's resource limit.
#include "engine/walker/descriptor_budget.h"

#include <sys/resource.h>

#include <algorithm>

namespace qz {

std::size_t descriptorShare(std::size_t divisor, std::size_t most) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return most;
    return std::min<std::size_t>(static_cast<std::size_t>(limit.rlim_cur) / divisor, most);
}

}  // namespace qz
