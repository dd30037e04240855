// Files and folders that only their owner may read: the application's data directory, the
// preference file and the YAML the Prefs page writes hold proxy credentials and archive passwords.
// On POSIX systems folders get 0700 and files 0600. On Windows nothing is changed: what is created
// below the user's profile carries the user's default ACL, which admits only that user (and the
// system), and a mode change there would only toggle the read-only flag.
#pragma once

#include <QString>

namespace qv {

// Restricts an existing path to its owner: 0700 for a directory, 0600 for anything else. False
// when the path is missing or its mode cannot be changed.
bool restrictToOwner(const QString& path);

// Restricts `root` and everything below it (links are not followed).
void restrictTreeToOwner(const QString& root);

// Creates `directory` (its missing parents with the usual mode) and restricts it to its owner.
// Throws std::filesystem::filesystem_error when it cannot be made.
void makeOwnerOnlyDirectory(const QString& directory);

// Creates an empty file at `path` that only its owner may read, or restricts the file already
// there; a writer that keeps the mode of the file it replaces then never widens it. False when the
// file can be neither created nor restricted.
bool makeOwnerOnlyFile(const QString& path);

}  // namespace qv
