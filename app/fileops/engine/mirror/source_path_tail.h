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

// `target` with the last `tail` parts of `source` below it (the target itself when tail < 1). A
// tail that reaches the root is placed under the target like any absolute path: joined as it is,
// it would replace the target with the source itself.
std::string targetWithSourceTail(const std::string& target, std::string_view source, std::int64_t tail);

}  // namespace qz
