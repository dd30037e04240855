// Reading files piece by piece for checksums and byte comparisons, so that no file is ever held
// in memory whole.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace qz {

struct FileCrc {
    std::uint64_t crc = 0;
    std::string error;  // "" when the file was read; otherwise what failed, with the path
};

// The crc64 of the file's first `limit` bytes (of all of them by default); a file that is not a
// regular file counts as unreadable.
FileCrc crc64OfFile(const std::string& path, std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());
// The same for the file open on `fd` (read from its offset on; left open), named `path` in errors.
FileCrc crc64OfFile(int fd, const std::string& path, std::uint64_t limit);

struct ContentComparison {
    bool equal = false;
    std::string error;  // "" when both files were read to the first difference or to their end
    int failed = 0;     // with an error: 1 when the first file could not be read, 2 the second
};

// Whether two files hold the same bytes: reads both in step and stops at the first difference.
// Files are opened without blocking, and one that is not a regular file counts as unreadable.
ContentComparison compareFileContents(const std::string& first, const std::string& second);
// The same, with the first file (or both) open on `firstFd` (and `secondFd`), read from their
// offsets on and left open; -1 for a file to be opened by its path.
ContentComparison compareFileContents(int firstFd, const std::string& first, const std::string& second);
ContentComparison compareFileContents(int firstFd, const std::string& first, int secondFd, const std::string& second);

}  // namespace qz
