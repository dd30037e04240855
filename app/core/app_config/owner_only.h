// The application's data directory, the preference file and the YAML the Prefs page writes hold
// proxy credentials and archive passwords, so they are for the user only: 0700 folders and 0600
// files on POSIX systems, the user's default ACL on Windows (see engine/platform/owner_only.h).
#pragma once

#include <QString>

namespace qv {

// Restricts an existing path to its owner. False when the path is missing or cannot be changed.
bool restrictToOwner(const QString& path);

// Restricts `root` and everything below it (links are not followed).
void restrictTreeToOwner(const QString& root);

// Creates `directory` (its missing parents as usual) and restricts it to its owner.
// Throws std::filesystem::filesystem_error when either fails.
void makeOwnerOnlyDirectory(const QString& directory);

// Creates an empty file at `path` that only its owner may use, or restricts the file already
// there; a writer that keeps the mode of the file it replaces then never widens it. False when the
// file can be neither created nor restricted.
bool makeOwnerOnlyFile(const QString& path);

}  // namespace qv
