// The last parts of a source path, which the tail option of mirror and archive appends to the
// target.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// The last `n` parts of `path` (its root, such as a drive, counting as the first part), joined
// with the path separator; all of them when `n` is larger than their number; "" when `n` < 1 or
// the path is empty.
std::string sourcePathTail(std::string_view path, int n);

}  // namespace qz
