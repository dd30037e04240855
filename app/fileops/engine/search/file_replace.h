// Replacing a source file's content atomically: the new content goes to a temporary file beside the
// file, is flushed to the disk and then renamed over it, so the file holds either its old or its
// new content, never a part of either. What the file is stays as it was: a file that is not what
// was searched, is read-only or has several hard links (which a new file would part from it) is
// refused, and so is a link at its name that leads outside the source.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "engine/walker/directory_cursor.h"
#include "engine/walker/source_files.h"

namespace qz {

// Replaces the content of the source file at `path`, searched as `searched` (its status when it
// was opened), with `content`, giving the new file the old one's permission bits. A link at the
// name is written through (its target replaced, the link kept) when it leads to a file inside the
// source. "" on success, else what failed or why the file was refused; the file is then untouched.
std::string replaceSourceFile(const SourceFiles& source, DirectoryCursor& cursor, const std::string& path,
                              const struct stat& searched, std::string_view content);

}  // namespace qz
