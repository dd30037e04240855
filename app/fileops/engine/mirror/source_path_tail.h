// The last parts of a source path, which the tail option of mirror and archive appends to the
// target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The last `n` parts of `path` (its root, such as a drive, counting as the first part), joined
// with the path separator; all of them when `n` is larger than their number; "" when `n` < 1 or
// the path is empty.
std::string sourcePathTail(std::string_view path, int n);

// What a tail that reaches the source's root (C:\src with tail 2) does to the target.
enum class RootTail {
    // It goes below the target like any absolute path (D:\m\C_\src): the qz commands, whose
    // --tail takes any number, so that a command line never writes into its own source.
    belowTarget,
    // Joined as it is, it replaces the target, which then is the source itself (C:\src): the
    // desktop's sections, whose tail of 1 to 3 has always meant this, in their runs and in the
    // command lines they show.
    replacesTarget,
};

// `target` with the last `tail` parts of `source` below it (the target itself when tail < 1 or
// the source is empty); a tail that reaches the root as `rootTail` says.
std::string targetWithSourceTail(std::string_view target, std::string_view source, std::int64_t tail,
                                 RootTail rootTail);

}  // namespace qz
