// Paths of any length. The kernel refuses a path of PATH_MAX bytes or more, so such a path is
// resolved piece by piece: each piece, well below the limit, relative to the directory that the
// piece before it opened. Links on the way are followed as a call with the whole path would
// follow them. A shorter path is passed to the kernel whole, at no extra cost.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace qz {

// A directory descriptor and a name in it that stand for `path`: for a short path, the working
// directory's AT_FDCWD and the path itself; for a long one, the opened parent directory and the
// last part. For use with the *at calls: openat(at.dir(), at.name(), ...).
class PathAt {
public:
    explicit PathAt(std::string_view path);
    ~PathAt();
    PathAt(const PathAt&) = delete;
    PathAt& operator=(const PathAt&) = delete;

    // 0, or the errno value of the failed opening of the parent (dir() is then -1).
    int error() const { return m_error; }
    int dir() const { return m_dir; }
    const char* name() const { return m_name.c_str(); }

    // Moves to what the link at dir()/name() points to, link after link, so that dir()/name() is
    // the file itself (a missing file ends the walk as well). Afterwards dir() is an open
    // directory and name() a single name in it. Returns 0 or an errno value (ELOOP past 40 links).
    int followLinks();

private:
    // Replaces dir()/name() with `path` taken relative to the current dir() (or absolute).
    int moveTo(std::string_view path);

    int m_dir = -1;
    bool m_owned = false;
    std::string m_name;
    int m_error = 0;
};

// open(2) and stat(2) for paths of any length; -1 with errno set on failure.
int openPath(std::string_view path, int flags, mode_t mode = 0);
int statPath(std::string_view path, struct stat& status);

// Creates the directory `path` and its missing parents, each with the permission bits 0777 less
// the umask. 0 when the directory exists afterwards, else an errno value (ENOTDIR when a part is
// not a directory).
int makeDirectories(std::string_view path);

}  // namespace qz
