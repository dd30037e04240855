// Removing directories through descriptors: the content of a directory is deleted entry by entry
// with unlinkat relative to its descriptor, and every subdirectory is opened with O_NOFOLLOW, so a
// symbolic link inside is deleted as a link and its target is never touched.
#include "engine/removal/directory_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace qz {

namespace {

constexpr int kOpenDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string failureText(std::string_view path, int error) {
    return "cannot remove " + std::string(path) + ": " + std::strerror(error);
}

RemoveResult failed(std::string_view path, int error) { return {RemoveOutcome::failed, failureText(path, error)}; }

bool isDot(const char* name) { return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')); }

// One open directory on the way down, with the name it has in the directory above.
struct Level {
    DIR* dir = nullptr;
    std::string name;
};

class LevelStack {
public:
    ~LevelStack() {
        for (Level& level : m_levels) closedir(level.dir);
    }
    std::vector<Level>& levels() { return m_levels; }

    std::string pathOf(std::string_view top, const char* child = nullptr) const {
        std::string path(top);
        for (std::size_t i = 1; i < m_levels.size(); ++i) path += "/" + m_levels[i].name;
        if (child != nullptr) path += std::string("/") + child;
        return path;
    }

private:
    std::vector<Level> m_levels;
};

// Deletes everything inside the directory open on `fd` (taken over), depth first without
// recursion, so deep trees cannot exhaust the stack. Returns "" or the first failure's text.
std::string clearDirectory(int fd, std::string_view path) {
    LevelStack stack;
    auto& levels = stack.levels();
    DIR* top = fdopendir(fd);
    if (top == nullptr) {
        const int error = errno;
        ::close(fd);
        return failureText(path, error);
    }
    levels.push_back({top, {}});

    while (!levels.empty()) {
        DIR* dir = levels.back().dir;
        errno = 0;
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) return failureText(stack.pathOf(path), errno);
            const std::string finished = stack.pathOf(path);
            const std::string name = std::move(levels.back().name);
            closedir(dir);
            levels.pop_back();
            if (!levels.empty() && unlinkat(dirfd(levels.back().dir), name.c_str(), AT_REMOVEDIR) != 0) {
                return failureText(finished, errno);
            }
            continue;
        }
        if (isDot(entry->d_name)) continue;

        const int parent = dirfd(dir);
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            if (fstatat(parent, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) continue;
                return failureText(stack.pathOf(path, entry->d_name), errno);
            }
            isDirectory = S_ISDIR(status.st_mode);
        }
        if (!isDirectory) {
            if (unlinkat(parent, entry->d_name, 0) == 0 || errno == ENOENT) continue;
            if (errno != EISDIR) return failureText(stack.pathOf(path, entry->d_name), errno);
            // It became a directory since it was read: go down into it.
        }
        const int child = openat(parent, entry->d_name, kOpenDirFlags);
        if (child < 0) {
            if (errno == ENOENT) continue;
            return failureText(stack.pathOf(path, entry->d_name), errno);
        }
        DIR* childDir = fdopendir(child);
        if (childDir == nullptr) {
            const int error = errno;
            ::close(child);
            return failureText(stack.pathOf(path, entry->d_name), error);
        }
        levels.push_back({childDir, entry->d_name});
    }
    return {};
}

// Whether the directory `name` in `parentFd` can be read and holds any entry.
bool holdsEntries(int parentFd, const std::string& name) {
    const int fd = openat(parentFd, name.c_str(), kOpenDirFlags);
    if (fd < 0) return false;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        if (!isDot(entry->d_name)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

UniqueFd::~UniqueFd() {
    if (m_fd >= 0) ::close(m_fd);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

RemoveResult removeDirectoryAt(int parentFd, const std::string& name, std::string_view displayPath, bool force) {
    struct stat status {};
    if (fstatat(parentFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return {RemoveOutcome::missing, {}};
        return failed(displayPath, errno);
    }
    if (S_ISLNK(status.st_mode)) {
        if (!force) return {RemoveOutcome::kept, {}};
        if (unlinkat(parentFd, name.c_str(), 0) != 0) return failed(displayPath, errno);
        return {RemoveOutcome::removed, {}};
    }
    if (force) {
        const int fd = openat(parentFd, name.c_str(), kOpenDirFlags);
        if (fd < 0) return failed(displayPath, errno);
        std::string error = clearDirectory(fd, displayPath);
        if (!error.empty()) return {RemoveOutcome::failed, std::move(error)};
    }
    if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0) return {RemoveOutcome::removed, {}};
    const int error = errno;
    if (error == ENOENT) return {RemoveOutcome::missing, {}};
    // A directory that holds entries is left in place, whatever else would stop its removal
    // ("." or a mount point holding files): only an empty one is due for removal.
    if (!force && (error == ENOTEMPTY || error == EEXIST || holdsEntries(parentFd, name))) {
        return {RemoveOutcome::kept, {}};
    }
    return failed(displayPath, error);
}

namespace {

// Opens the relative directory path below `baseFd` in one call, refusing symbolic links and
// escapes; -1 with errno ENOSYS where the kernel lacks openat2.
int openBeneath(int baseFd, const std::string& relativeDir) {
#ifdef SYS_openat2
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return static_cast<int>(syscall(SYS_openat2, baseFd, relativeDir.c_str(), &how, sizeof how));
#else
    (void)baseFd;
    (void)relativeDir;
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace

UniqueFd openParentBelow(int baseFd, std::string_view relative, std::string& lastName, int& error) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t slash = std::min(relative.find('/', start), relative.size());
        const std::string_view part = relative.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            error = EINVAL;  // never climb out of the base directory
            return {};
        }
        parts.emplace_back(part);
    }
    if (parts.empty()) {
        error = EINVAL;
        return {};
    }
    std::string name = std::move(parts.back());
    parts.pop_back();

    std::string dir = ".";
    for (const std::string& part : parts) dir += "/" + part;
    UniqueFd current(openBeneath(baseFd, dir));
    if (current.valid()) {
        lastName = std::move(name);
        return current;
    }
    if (errno != ENOSYS) {
        error = errno;
        return {};
    }
    // One component after another, each opened without following a link.
    current = UniqueFd(fcntl(baseFd, F_DUPFD_CLOEXEC, 0));
    for (const std::string& part : parts) {
        if (!current.valid()) break;
        current = UniqueFd(openat(current.get(), part.c_str(), kOpenDirFlags));
    }
    if (!current.valid()) {
        error = errno;
        return {};
    }
    lastName = std::move(name);
    return current;
}

}  // namespace qz
