// Removal of one directory, either only when empty or with everything in it, done with directory
// descriptors (openat/unlinkat) so that no symbolic link is ever followed out of the directory,
// with a bounded number of descriptors however deep the tree.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/removal/deferred_release.h"
#include "engine/walker/unique_fd.h"

namespace qz {

enum class RemoveOutcome {
    removed,  // the directory (or, with force, a symbolic link in its place) is gone
    kept,     // without force: the directory still holds entries; or a symbolic link was left alone
    missing,  // nothing by that name any more
    failed,   // an OS call failed; RemoveResult::error says which and why
};

struct RemoveResult {
    RemoveOutcome outcome = RemoveOutcome::failed;
    std::string error;  // "cannot remove <path>: <reason>" when failed
};

// Removes `name` in the directory open on `parentFd` (AT_FDCWD: `name` is a path of its own).
// Without force a directory is removed only when empty, else kept; with force its whole content
// goes first: the `entries` named (what a walk found in it, directories aside) are deleted without
// reading the directory, and only a directory that still holds something else is read. A symbolic
// link named `name` is never followed: force removes the link itself, without force it is kept.
// `displayPath` names the directory in error texts. `release`, when given, deletes the entries.
// Deletes the `entries` named (non-directories a walk found) in the directory open on `dirFd`,
// through `release` when given; one gone or become a directory is left to the directory's own
// removal. Returns the first failure's error text (naming "<displayPath>/<entry>"), "" when none.
std::string deleteListedEntries(int dirFd, std::string_view displayPath, std::span<const std::string> entries,
                                DeferredRelease* release);

RemoveResult removeDirectoryAt(int parentFd, const std::string& name, std::string_view displayPath, bool force,
                               std::span<const std::string> entries = {}, DeferredRelease* release = nullptr);

}  // namespace qz
