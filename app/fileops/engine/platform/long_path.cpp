// Resolving long paths a piece at a time with O_PATH directory descriptors.
#include "engine/platform/long_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace qz {

namespace {

// The longest path handed to the kernel whole, and the longest piece of a longer one.
constexpr std::size_t kWhole = PATH_MAX - 1;
constexpr std::size_t kPiece = PATH_MAX / 2;
// A chain of up to 40 links is followed; a 41st link ends followLinks with ELOOP.
constexpr int kMaxLinks = 40;

// A lone "/" is kept so that the root still names a directory; "a/b//" becomes "a/b".
std::string_view withoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

// The directory part and the last part of a path: ("a/b", "c") for "a/b/c", ("/", "c") for "/c",
// ("", "c") for "c".
std::pair<std::string_view, std::string_view> splitLast(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {{}, path};
    // A slash at index 0 keeps "/" as the directory part, so "/c" still resolves from the root.
    return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

// Opens the directory `path` relative to `base` (AT_FDCWD or a directory) piece by piece; a new
// descriptor, or -1 with errno set.
int openDirectory(int base, std::string_view path) {
    int fd = base;
    bool owned = false;
    while (!path.empty()) {
        std::string_view piece = path;
        std::string_view rest;
        if (piece.size() > kPiece) {
            // The cut is the last "/" at or before index kPiece; no slash, or one only at 0 (which
            // would leave an empty piece), means a single name too long to open.
            const std::size_t cut = path.rfind('/', kPiece);
            if (cut == std::string_view::npos || cut == 0) {
                if (owned) ::close(fd);
                errno = ENAMETOOLONG;
                return -1;
            }
            // Slashes after the cut are dropped, so the next piece opens relative to this one
            // instead of from the root.
            piece = path.substr(0, cut);
            rest = path.substr(cut + 1);
            while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        }
        // O_PATH gives a descriptor to resolve names from without needing read permission on the
        // directory.
        const int next = ::openat(fd, std::string(piece).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // errno is saved first because close may change it.
        const int openError = errno;
        // Each step closes the descriptor the previous step opened, so at most two are open at
        // once and the caller's `base` is never closed.
        if (owned) ::close(fd);
        if (next < 0) {
            errno = openError;
            return -1;
        }
        fd = next;
        owned = true;
        path = rest;
    }
    // An empty path still yields a new descriptor to `base` itself, so the caller always owns what
    // comes back.
    if (!owned) return ::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd;
}

}  // namespace

PathAt::PathAt(std::string_view path) {
    path = withoutTrailingSlashes(path);
    // Up to PATH_MAX - 1 bytes the kernel takes the whole path, so nothing is opened and the
    // destructor has nothing to close.
    if (path.size() <= kWhole) {
        m_dir = AT_FDCWD;
        m_name = path;
        return;
    }
    const auto [parent, leaf] = splitLast(path);
    m_name = leaf;
    // A failure leaves m_dir at -1 and not owned, and keeps errno for error().
    m_dir = openDirectory(AT_FDCWD, parent);
    m_owned = m_dir >= 0;
    if (m_dir < 0) m_error = errno;
}

PathAt::~PathAt() {
    if (m_owned) ::close(m_dir);
}

int PathAt::moveTo(std::string_view path) {
    path = withoutTrailingSlashes(path);
    const auto [parent, leaf] = splitLast(path);
    // A bare name stays in the current directory. Otherwise the parent is opened relative to m_dir
    // (an absolute one ignores it) and replaces m_dir only on success, so a failure leaves both
    // parts unchanged.
    if (!parent.empty()) {
        const int next = openDirectory(m_dir, parent);
        if (next < 0) return errno;
        if (m_owned) ::close(m_dir);
        m_dir = next;
        m_owned = true;
    }
    m_name = leaf;
    return 0;
}

int PathAt::followLinks() {
    if (m_error != 0) return m_error;
    // A short path holds AT_FDCWD and the whole path, so its parent is opened first to make the
    // name a single part; the name is copied because m_name is reassigned from a view into it.
    if (!m_owned) {
        const std::string name = m_name;
        const std::string_view parent = splitLast(name).first;
        const int dir = openDirectory(AT_FDCWD, parent.empty() ? std::string_view(".") : parent);
        if (dir < 0) return errno;
        m_dir = dir;
        m_owned = true;
        m_name = splitLast(name).second;
    }
    // Links 0 to 40 make 41 passes: with a chain of 40 links the last pass finds the file, and
    // with a chain of 41 the loop ends in ELOOP.
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat status {};
        // AT_SYMLINK_NOFOLLOW inspects the link itself; a missing name ends the walk with 0,
        // leaving dir and name pointing at it.
        if (::fstatat(m_dir, m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        char target[PATH_MAX];
        const ssize_t size = ::readlinkat(m_dir, m_name.c_str(), target, sizeof target);
        if (size < 0) return errno;
        // readlinkat adds no terminator and truncates without error, so a full buffer may hold a
        // cut-off target and is refused.
        if (static_cast<std::size_t>(size) == sizeof target) return ENAMETOOLONG;
        // A relative target counts from the link's own directory.
        const std::string name = m_name;
        if (const int error = moveTo(splitLast(name).first); error != 0) return error;
        // An absolute target replaces the directory, and a relative one resolves from the link's
        // directory held in m_dir.
        if (const int error = moveTo(std::string_view(target, static_cast<std::size_t>(size))); error != 0) {
            return error;
        }
    }
    return ELOOP;
}

int openPath(std::string_view path, int flags, mode_t mode) {
    // The PathAt lives until openat returns, so a long path's parent descriptor stays open for the
    // call and is closed afterwards.
    const PathAt at(path);
    if (at.error() != 0) {
        errno = at.error();
        return -1;
    }
    return ::openat(at.dir(), at.name(), flags, mode);
}

int statPath(std::string_view path, struct stat& status) {
    const PathAt at(path);
    if (at.error() != 0) {
        errno = at.error();
        return -1;
    }
    // Flags of 0 follow a final link, as stat(2) does.
    return ::fstatat(at.dir(), at.name(), &status, 0);
}

int makeDirectories(std::string_view path) {
    path = withoutTrailingSlashes(path);
    // Climb to the deepest part that exists, remembering the missing ones, then create those.
    std::vector<std::size_t> missing;
    // The lengths of the missing prefixes are stored, deepest first, so each prefix is a view of
    // `path`.
    std::string_view dir = path;
    for (;;) {
        const PathAt at(dir);
        int error = at.error();
        // Success or EEXIST ends the climb. ENOENT, which a long parent that could not be opened
        // also gives, means a parent is missing: for "a/b/c" with only "a" present, "a/b" is
        // created here.
        if (error == 0 && ::mkdirat(at.dir(), at.name(), 0777) != 0) error = errno;
        if (error == EEXIST) {
            struct stat status {};
            // fstatat follows links, so a link to a directory counts as a directory.
            if (::fstatat(at.dir(), at.name(), &status, 0) != 0) return errno;
            if (!S_ISDIR(status.st_mode)) return ENOTDIR;
            error = 0;
        }
        if (error != ENOENT) {
            if (error != 0) return error;
            break;
        }
        missing.push_back(dir.size());
        const std::string_view parent = splitLast(dir).first;
        // Running out of parents (past a relative path's first part, or at "/", whose parent is
        // itself) means nothing on the way exists.
        if (parent.empty() || parent.size() == dir.size()) return ENOENT;
        dir = parent;
    }
    // Creates from the shallowest missing prefix downwards; EEXIST is not treated as an error
    // here.
    for (auto end = missing.rbegin(); end != missing.rend(); ++end) {
        const PathAt at(path.substr(0, *end));
        if (at.error() != 0) return at.error();
        if (::mkdirat(at.dir(), at.name(), 0777) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

}  // namespace qz
