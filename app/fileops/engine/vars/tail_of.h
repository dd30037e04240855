// The last items of a list (the last parts of a path, for targets that keep a source's tail).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// The last `n` items, or all of them when the list is shorter. Throws std::invalid_argument
// "tail n must be non-negative" for a negative `n`.
std::vector<std::string> tailOf(std::int64_t n, const std::vector<std::string>& list);

}  // namespace qz
