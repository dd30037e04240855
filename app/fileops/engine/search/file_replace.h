// Replacing a file's content atomically: the new content goes to a temporary file beside the
// file, is flushed to the disk and then renamed over it, so the file holds either its old or its
// new content, never a part of either.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace qz {

// Replaces the content of `path` (of the file a link points to, the link itself is kept) with
// `content`, giving it the permission bits `mode`. "" on success, else what failed; the file is
// then untouched.
std::string replaceFileContent(const std::string& path, std::string_view content, mode_t mode);

}  // namespace qz
