// Whether files can be created in a directory, found out by creating and removing a directory.
#pragma once

#include <optional>
#include <string>

namespace qz {

// For a missing directory: creates it with its missing parents and removes it again (the parents
// it had to create stay); true when both steps work. For an existing one: creates and removes a
// test directory "._writable_test_<n>" (n random, 0 to 999,999) inside it; true when creating
// works. `exists` skips the existence test when the caller already knows the answer.
bool isDirectoryWritable(const std::string& directory, std::optional<bool> exists = std::nullopt);

}  // namespace qz
