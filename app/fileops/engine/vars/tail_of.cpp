// The last items of a list.
#include "engine/vars/tail_of.h"

#include <algorithm>
#include <stdexcept>

namespace qz {

// Returns copies of the last `n` items of `list`, or every item when `n` is larger than the list.
std::vector<std::string> tailOf(std::int64_t n, const std::vector<std::string>& list) {
    if (n < 0) throw std::invalid_argument("tail n must be non-negative");
    // Both sides are compared as unsigned 64-bit values, so a large `n` cannot wrap. For example,
    // n = 9 with four items keeps 4.
    const std::size_t keep = std::min(static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(list.size()));
    // The kept items are copied from the end. For example, n = 2 over {C:\, a, b, c} gives {b, c}.
    return {list.end() - static_cast<std::ptrdiff_t>(keep), list.end()};
}

}  // namespace qz
