// How many descriptors one part of a tree operation may keep open: a share of the process's
// limit, which everything else in the process draws on too.
#pragma once

#include <cstddef>

namespace qz {

// The process's soft descriptor limit divided by `divisor`, at most `most` (and `most` when the
// limit is unlimited or unknown).
std::size_t descriptorShare(std::size_t divisor, std::size_t most);

}  // namespace qz
