// The machine's hardware thread count.
#include "engine/platform/hardware_threads.h"

#include <algorithm>
#include <thread>

namespace qz {

unsigned hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace qz
