// New files under temporary names, renamed over their destination only once they are complete, so
// that a failed write never replaces a good file.
#pragma once

#include <sys/types.h>

#include <string>

namespace qz {

// Creates a new, empty file with a unique hidden name in the directory `dirFd` (AT_FDCWD for
// names relative to the working directory, in which case `dir` is the directory's path prefix).
// Returns the open descriptor and sets `name` to the file's name (joined with `dir`), or returns
// -1 with errno set.
int createTempFileAt(int dirFd, const std::string& dir, std::string& name);

// Unique temporary names for many files: one random token, then a count.
class TempNames {
public:
    // Creates a new, empty file in the open directory `dirFd` under the next name, with the
    // permission bits `mode` less the umask; returns its descriptor and sets `name`, or -1 with
    // errno set.
    int create(int dirFd, mode_t mode, std::string& name);

private:
    unsigned long long m_token = 0;
    unsigned long long m_count = 0;
};

// A whole file written under a temporary name next to its destination and renamed over it by
// commit(); dropped without commit, the temporary file is removed.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string destination);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; false with error() set when it cannot be created.
    bool open();
    int fd() const { return m_fd; }
    // Closes the file and renames it over the destination; false with error() set on failure.
    bool commit();
    const std::string& error() const { return m_error; }
    const std::string& destination() const { return m_destination; }

private:
    std::string m_destination;
    std::string m_tempPath;
    int m_fd = -1;
    std::string m_error;
};

}  // namespace qz
