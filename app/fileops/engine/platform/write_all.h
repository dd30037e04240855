// Writing a whole buffer to a descriptor, however many calls it takes.
#pragma once

#include <string_view>

namespace qz {

// Writes all of `data` to `fd`, going on after short writes and interruptions; false with errno
// set when a write fails.
bool writeAll(int fd, std::string_view data);

}  // namespace qz
