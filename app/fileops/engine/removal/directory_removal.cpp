// Removing directories through descriptors: the content of a directory is deleted entry by entry
// with unlinkat relative to its descriptor, and every subdirectory is opened with O_NOFOLLOW, so a
// symbolic link inside is deleted as a link and its target is never touched. Clearing a deep tree
// keeps only the deepest levels open; a level closed on the way down is opened again through ".."
// of its child and used only when it is the same directory.
#include "engine/removal/directory_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace qz {

namespace {

constexpr int kOpenDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Directories a clearing keeps open at most.
constexpr std::size_t kMaxOpenLevels = 16;

std::string failureText(std::string_view path, int error) {
    return "cannot remove " + std::string(path) + ": " + std::strerror(error);
}

RemoveResult failed(std::string_view path, int error) { return {RemoveOutcome::failed, failureText(path, error)}; }

bool isDot(const char* name) { return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')); }

// One directory on the way down, with the name it has in the directory above.
struct Level {
    DIR* dir = nullptr;  // null while closed to bound the descriptors
    std::string name;
    dev_t dev = 0;  // its identity, read when it was closed
    ino_t ino = 0;
};

class LevelStack {
public:
    ~LevelStack() {
        for (Level& level : m_levels) {
            if (level.dir != nullptr) closedir(level.dir);
        }
    }
    std::vector<Level>& levels() { return m_levels; }

    std::string pathOf(std::string_view top, const char* child = nullptr) const {
        std::string path(top);
        for (std::size_t i = 1; i < m_levels.size(); ++i) path += "/" + m_levels[i].name;
        if (child != nullptr) path += std::string("/") + child;
        return path;
    }

    // Closes the shallowest open level once more than kMaxOpenLevels are open.
    void bound() {
        std::size_t open = 0;
        std::size_t first = m_levels.size();
        for (std::size_t i = m_levels.size(); i-- > 0 && m_levels[i].dir != nullptr;) {
            ++open;
            first = i;
        }
        if (open <= kMaxOpenLevels) return;
        Level& level = m_levels[first];
        struct stat status {};
        if (fstat(dirfd(level.dir), &status) == 0) {
            level.dev = status.st_dev;
            level.ino = status.st_ino;
        }
        closedir(level.dir);
        level.dir = nullptr;
    }

    // Opens the closed level above the deepest one again through the deepest one's "..";
    // false when that is not the directory that was closed.
    bool reopenParent() {
        Level& parent = m_levels[m_levels.size() - 2];
        UniqueFd up(openat(dirfd(m_levels.back().dir), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat status {};
        if (!up.valid() || fstat(up.get(), &status) != 0 || status.st_dev != parent.dev ||
            status.st_ino != parent.ino) {
            return false;
        }
        parent.dir = fdopendir(up.get());
        if (parent.dir == nullptr) return false;
        up.release();
        return true;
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
            if (levels.size() == 1) break;
            const std::string finished = stack.pathOf(path);
            if (levels[levels.size() - 2].dir == nullptr && !stack.reopenParent()) {
                closedir(dir);
                levels.pop_back();
                return "cannot remove " + stack.pathOf(path) + ": it was moved or replaced during the removal";
            }
            const std::string name = std::move(levels.back().name);
            closedir(dir);
            levels.pop_back();
            // A reopened level is read from its start again: what is left in it is still to do.
            if (unlinkat(dirfd(levels.back().dir), name.c_str(), AT_REMOVEDIR) != 0)
                return failureText(finished, errno);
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
        stack.bound();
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

// Deletes the directory `name` in `parentFd` with everything in it; the `entries` known to be in
// it go first without reading it.
RemoveResult forceRemove(int parentFd, const std::string& name, std::string_view displayPath,
                         std::span<const std::string> entries, DeferredRelease* release) {
    UniqueFd dir(openat(parentFd, name.c_str(), kOpenDirFlags));
    if (!dir.valid()) {
        const int error = errno;
        if (error == ENOENT) return {RemoveOutcome::missing, {}};
        struct stat status {};
        // A symbolic link in the directory's place goes as a link.
        if ((error == ELOOP || error == ENOTDIR) &&
            fstatat(parentFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
            if (unlinkat(parentFd, name.c_str(), 0) != 0) return failed(displayPath, errno);
            return {RemoveOutcome::removed, {}};
        }
        return failed(displayPath, error);
    }
    std::string listedError = deleteListedEntries(dir.get(), displayPath, entries, release);
    if (!listedError.empty()) return {RemoveOutcome::failed, std::move(listedError)};
    if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0) return {RemoveOutcome::removed, {}};
    if (errno != ENOTEMPTY && errno != EEXIST) {
        if (errno == ENOENT) return {RemoveOutcome::missing, {}};
        return failed(displayPath, errno);
    }
    std::string error = clearDirectory(dir.release(), displayPath);
    if (!error.empty()) return {RemoveOutcome::failed, std::move(error)};
    if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0) return {RemoveOutcome::removed, {}};
    if (errno == ENOENT) return {RemoveOutcome::missing, {}};
    return failed(displayPath, errno);
}

}  // namespace

std::string deleteListedEntries(int dirFd, std::string_view displayPath, std::span<const std::string> entries,
                                DeferredRelease* release) {
    for (const std::string& entry : entries) {
        const int error = unlinkFileAt(dirFd, entry.c_str(), release);
        if (error != 0 && error != ENOENT && error != EISDIR)
            return failureText(std::string(displayPath) + "/" + entry, error);
    }
    return {};
}

RemoveResult removeDirectoryAt(int parentFd, const std::string& name, std::string_view displayPath, bool force,
                               std::span<const std::string> entries, DeferredRelease* release) {
    if (force) return forceRemove(parentFd, name, displayPath, entries, release);
    struct stat status {};
    if (fstatat(parentFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return {RemoveOutcome::missing, {}};
        return failed(displayPath, errno);
    }
    if (S_ISLNK(status.st_mode)) return {RemoveOutcome::kept, {}};
    if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0) return {RemoveOutcome::removed, {}};
    const int error = errno;
    if (error == ENOENT) return {RemoveOutcome::missing, {}};
    // A directory that holds entries is left in place, whatever else would stop its removal
    // ("." or a mount point holding files): only an empty one is due for removal.
    if (error == ENOTEMPTY || error == EEXIST || holdsEntries(parentFd, name)) return {RemoveOutcome::kept, {}};
    return failed(displayPath, error);
}

}  // namespace qz
