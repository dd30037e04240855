// How many threads the machine runs at once, for the work that uses every core.
#pragma once

namespace qz {

// The number of hardware threads, at least 1 (also where the system does not tell).
unsigned hardwareThreads();

}  // namespace qz
